// A service of the formats floor and an overload of a document service's
// name that the formats floor declares itself.
#pragma once

int PlantedFormatsService();
int PlantedOverload(int value);
