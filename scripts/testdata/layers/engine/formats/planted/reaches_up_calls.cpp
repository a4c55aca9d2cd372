// A formats file that defines what the document floor declares: the
// document would call up into it.  The check refuses both.
#include "engine/document/planted/planted_calls.h"

int PlantedDocument::PlantedMember() { return 1; }

int PlantedDocumentService(int value)
{
    return value + 1;
}
