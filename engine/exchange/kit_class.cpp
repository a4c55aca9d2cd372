/*
 * Answers questions about class kinship by walking parent pointers, and finds protocol extensions
 * the same way. Classes made at run time live in one map keyed by name, which owns them until they
 * are deleted; extension objects are only pointed to.
 */
#include "engine/exchange/kit_class.h"

#include <memory>

#include "engine/exchange/od_error.h"

namespace {

std::map<std::string, std::unique_ptr<OdRxClass>>& kit_class_runtime_classes()
{
    static std::map<std::string, std::unique_ptr<OdRxClass>> classes;
    return classes;
}

}  // namespace

OdRxClass* OdRxObject::desc()
{
    static OdRxClass cls("OdRxObject", "", nullptr);
    return &cls;
}

bool OdRxObject::isKindOf(const OdRxClass* cls) const { return isA()->isDerivedFrom(cls); }

bool OdRxClass::isDerivedFrom(const OdRxClass* other) const
{
    for (const OdRxClass* c = this; c; c = c->parent_)
        if (c == other) return true;
    return false;
}

OdRxObject* OdRxClass::addX(const OdRxClass* protocol, OdRxObject* extension)
{
    // Indexing makes a null slot for a new protocol, so the first call returns null and a later
    // one returns the extension it replaced.
    OdRxObject*& slot = extensions_[protocol];
    OdRxObject* old = slot;
    slot = extension;
    return old;
}

OdRxObject* OdRxClass::delX(const OdRxClass* protocol)
{
    const auto it = extensions_.find(protocol);
    if (it == extensions_.end()) return nullptr;
    OdRxObject* old = it->second;
    extensions_.erase(it);
    return old;
}

OdRxObject* OdRxClass::getX(const OdRxClass* protocol) const
{
    for (const OdRxClass* c = this; c; c = c->parent_) {
        const auto it = c->extensions_.find(protocol);
        // A slot holding null counts as no extension, so the walk goes on to the parent.
        if (it != c->extensions_.end() && it->second) return it->second;
    }
    return nullptr;
}

OdRxClass* kitNewRxClass(const std::string& name, OdRxClass* parent)
{
    auto& classes = kit_class_runtime_classes();
    // The second test covers names outside this map, such as the built-in classes.
    if (classes.count(name) || kitClassByName(name)) throw OdError(eAlreadyRegistered);
    auto cls = std::make_unique<OdRxClass>(name, "", parent);
    OdRxClass* p = cls.get();
    classes.emplace(name, std::move(cls));
    return p;
}

void kitDeleteRxClass(const std::string& name)
{
    auto& classes = kit_class_runtime_classes();
    const auto it = classes.find(name);
    if (it == classes.end()) throw OdError(eNotRegistered);
    // Erasing destroys the descriptor, so pointers got from kitNewRxClass end here.
    classes.erase(it);
}
