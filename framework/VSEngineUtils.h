#pragma once

#include "VSGetSet.h"

#include <map>
#include <set>
#include <string>

namespace engine
{
class Object;
}

namespace game
{

/// Recorded member names, value arithmetic and the after-write step of visual-state properties.
class VSEngineUtils
{
public:
    /// Recorded names that are skipped (editor-only rotation hints).
    static const std::set<std::string> PROPERTIES_IGNORES;
    /// Recorded name to member name, for every component.
    static const std::map<std::string, std::string> PROPERTIES_CHANGED_NAME;
    /// Recorded name to member name, per registered component type.
    static const std::map<std::string, std::map<std::string, std::string>> COM_PROPERTIES_CHANGED_NAME;

    static bool IsIgnored(const std::string& property);
    /// The member path for a recorded path on a component of `componentType`.
    static std::string RenamedPath(const std::string& componentType, const std::string& property);

    /// The value scaled by a weight: numbers, vectors and colours by component (ints rounded half to
    /// even); a bool stays true only with a weight of at least 0.5. Other kinds are returned unchanged
    /// with a warning.
    static VSValue Scale(const VSValue& value, float weight);
    /// The sum of two values of one kind (bools: either; texts: joined). A missing first value gives the
    /// second; two missing values are logged.
    static VSValue Add(const VSValue& first, const VSValue& second);

    /// Decodes an authored state value to `type`: bools from "1"/"0" or true/false in any case, numbers
    /// in the invariant format, texts as they are, vectors, colours and records as JSON (a record may be
    /// wrapped as {"val": ...}). Failures log and give none.
    static VSValue Decode(const std::string& text, VSValueType type);

    /// After a write: a UI graphic is marked for redrawing, another visual state applies its current
    /// state again, a template module refreshes its localisation.
    static void CheckUpdateDirtyState(engine::Object* target);
};

} // namespace game
