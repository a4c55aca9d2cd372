#include "engine/exchange/kit_services.h"

#include <map>

namespace {

struct KitServicesState {
    OdDbSystemServices* services = nullptr;
    std::map<std::string, OdRxObject*> dictionary;
};

KitServicesState& kit_services_state()
{
    static KitServicesState state;
    return state;
}

}  // namespace

void kitInitialize(OdDbSystemServices* services) { kit_services_state().services = services; }

void kitUninitialize()
{
    kit_services_state().services = nullptr;
    kit_services_state().dictionary.clear();
}

bool kitIsRunning() { return kit_services_state().services != nullptr; }
OdDbSystemServices* kitSystemServices() { return kit_services_state().services; }

void kitPutService(const std::string& name, OdRxObject* service)
{
    kit_services_state().dictionary[name] = service;
}

void kitRemoveService(const std::string& name) { kit_services_state().dictionary.erase(name); }

OdRxObject* kitService(const std::string& name)
{
    const auto& d = kit_services_state().dictionary;
    const auto it = d.find(name);
    return it == d.end() ? nullptr : it->second;
}
