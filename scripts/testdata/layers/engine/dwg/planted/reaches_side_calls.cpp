// A dwg file that defines a service the formats floor beside it declares,
// without including its header (so no include is refused): the check of
// calls refuses it, the two floors do not see each other.
int PlantedFormatsService() { return 3; }
