// Services of a document floor as a header declares them; the check looks
// for where each is defined.
#pragma once

class PlantedDocument {
public:
    int PlantedMember();
    int KeptMember();
};

int PlantedDocumentService(int value);
int PlantedOverload(const char* text);
