/*
 * Works on values whose type is known only at run time: Decode builds them from text, Scale
 * weights them and Add sums them, so a weighted mix can be formed without knowing the type. Beside
 * that it translates recorded property paths into member names, using constant tables, and
 * refreshes an object after its values were changed. The functions share no changing state. Bad
 * input is not thrown at the caller by the code here; Decode logs a warning and returns an empty
 * value, while Scale and Add fall back to one of their arguments.
 */
#include "VSEngineUtils.h"

#include "NumberStyles.h"
#include "VisualState.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace game
{
namespace
{

std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n\v\f";
    size_t first = text.find_first_not_of(blanks);
    // Text of blanks only has to leave here, since substr with npos as its start would throw.
    if (first == std::string::npos)
    {
        return {};
    }
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string Lower(std::string text)
{
    for (char& c : text)
    {
        // std::tolower is undefined for negative values, which a plain char above 127 can have,
        // hence the cast to unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

// Accepts blanks around the number and one leading plus, neither of which std::from_chars takes by
// itself. The whole text must be used up, so "12x" fails, as does a number too large for 64 bits.
// `value` is written only on success.
bool TryParseLong(const std::string& text, int64_t& value)
{
    std::string trimmed = Trim(text);
    const char* begin = trimmed.data();
    const char* end = begin + trimmed.size();
    if (begin != end && *begin == '+')
    {
        ++begin;
        // Once the plus is skipped, "+-5" would otherwise be read as -5.
        if (begin != end && (*begin == '-' || *begin == '+'))
        {
            return false;
        }
    }
    int64_t parsed = 0;
    auto [stop, error] = std::from_chars(begin, end, parsed);
    if (error != std::errc() || stop != end || begin == end)
    {
        return false;
    }
    value = parsed;
    return true;
}

/// Numbers of a vector or colour from [a, b, ...] or {"x": a, ...} / {"r": a, ...}.
bool ReadComponents(const nlohmann::json& json, float* values, int count)
{
    static const char* kAxes[] = {"x", "y", "z", "w"};
    static const char* kChannels[] = {"r", "g", "b", "a"};
    if (json.is_array())
    {
        // An array needs exactly `count` entries, whereas extra members of an object are ignored.
        // On failure the leading entries of `values` may already be overwritten, so the caller
        // must drop them.
        if (static_cast<int>(json.size()) != count)
        {
            return false;
        }
        for (int i = 0; i < count; ++i)
        {
            if (!json[i].is_number())
            {
                return false;
            }
            values[i] = json[i].get<float>();
        }
        return true;
    }
    if (!json.is_object())
    {
        return false;
    }
    for (int i = 0; i < count; ++i)
    {
        // The key is chosen for each component separately, with the axis name first, so a colour
        // may be written with x, y, z, w as well.
        const char* key = json.contains(kAxes[i]) ? kAxes[i] : kChannels[i];
        if (!json.contains(key) || !json[key].is_number())
        {
            return false;
        }
        values[i] = json[key].get<float>();
    }
    return true;
}

int Count(VSValueType type)
{
    switch (type)
    {
    case VSValueType::Vector2:
        return 2;
    case VSValueType::Vector3:
        return 3;
    default:
        // Stands for Vector4 and Color, the other two types Decode asks about. No result may
        // exceed 4, the size of the buffer Decode passes to ReadComponents.
        return 4;
    }
}

} // namespace

// Compared with the full property path, so the name without its axis suffix is not ignored.
const std::set<std::string> VSEngineUtils::PROPERTIES_IGNORES = {
    "m_LocalEulerAnglesHint.x",
    "m_LocalEulerAnglesHint.y",
    "m_LocalEulerAnglesHint.z",
};

// Renames for components of any type, recorded name to member name. RenamedPath consults them
// after the table of the component's own type.
const std::map<std::string, std::string> VSEngineUtils::PROPERTIES_CHANGED_NAME = {
    {"material", "sharedMaterial"},
    {"m_Material", "sharedMaterial"},
};

// Keyed by component type, then by recorded name. Within one table a key should not be the dotted
// beginning of another: the shorter one sorts first and would win.
const std::map<std::string, std::map<std::string, std::string>> VSEngineUtils::COM_PROPERTIES_CHANGED_NAME = {
    {"Camera", {{"m_BackGroundColor", "backgroundColor"}, {"field of view", "fieldOfView"}}},
    {"Light", {{"m_Color", "color"}, {"m_Intensity", "intensity"}}},
    {"ParticleSystem", {{"InitialModule.startColor", "startColor"}, {"InitialModule.startSize", "startSize"}}},
};

bool VSEngineUtils::IsIgnored(const std::string& property)
{
    return PROPERTIES_IGNORES.contains(property);
}

// Replaces only the head of the path and keeps the rest: for a Light "m_Color.r" becomes
// "color.r". A path that no table knows comes back unchanged.
std::string VSEngineUtils::RenamedPath(const std::string& componentType, const std::string& property)
{
    auto renameHead = [&property](const std::map<std::string, std::string>& table) -> std::optional<std::string> {
        for (const auto& [recorded, member] : table)
        {
            bool whole = property == recorded;
            // The dot check stops a match inside a longer name, so "m_Colors" is not taken for
            // "m_Color". The size test comes first to make the index after the head valid.
            bool head = property.size() > recorded.size() && property.compare(0, recorded.size(), recorded) == 0 &&
                        property[recorded.size()] == '.';
            if (whole || head)
            {
                return member + property.substr(recorded.size());
            }
        }
        return std::nullopt;
    };
    if (auto perType = COM_PROPERTIES_CHANGED_NAME.find(componentType); perType != COM_PROPERTIES_CHANGED_NAME.end())
    {
        if (auto renamed = renameHead(perType->second))
        {
            return *renamed;
        }
    }
    return renameHead(PROPERTIES_CHANGED_NAME).value_or(property);
}

// Weights a value so that Add can sum the parts. Types that cannot be multiplied, such as strings
// and JSON, are returned unchanged with a warning.
VSValue VSEngineUtils::Scale(const VSValue& value, float weight)
{
    switch (TypeOf(value))
    {
    case VSValueType::Bool:
        // A bool has no fractions, so true survives only from half weight upwards.
        return std::get<bool>(value) && weight >= 0.5f;
    // The default rounding mode rounds halves to even.
    case VSValueType::Int:
        // Rounded rather than cut off: 5 at weight 0.5 is 2.5 and gives 2, while 7 gives 3.5 and
        // then 4.
        return static_cast<int>(std::nearbyint(static_cast<double>(std::get<int>(value)) * weight));
    case VSValueType::Long:
        return static_cast<int64_t>(std::nearbyint(static_cast<double>(std::get<int64_t>(value)) * weight));
    case VSValueType::Float:
        return std::get<float>(value) * weight;
    case VSValueType::Double:
        return std::get<double>(value) * weight;
    case VSValueType::Vector2:
        return std::get<engine::Vector2>(value) * weight;
    case VSValueType::Vector3:
        return std::get<engine::Vector3>(value) * weight;
    case VSValueType::Vector4:
        return std::get<engine::Vector4>(value) * weight;
    case VSValueType::Color:
    {
        engine::Color c = std::get<engine::Color>(value);
        // Alpha is weighted like the other channels.
        return engine::Color{c.r * weight, c.g * weight, c.b * weight, c.a * weight};
    }
    default:
        engine::Log::Warning(
            std::string("Type: ") + ToString(TypeOf(value)) + " is NOT supported, will return " + ToText(value));
        return value;
    }
}

VSValue VSEngineUtils::Add(const VSValue& first, const VSValue& second)
{
    // An empty first value is the natural start of a sum: the second is taken over as it is,
    // whatever its type.
    if (TypeOf(first) == VSValueType::None)
    {
        if (TypeOf(second) == VSValueType::None)
        {
            engine::Log::Warning("Failed to Add2Value, val1 == null & t == null ");
        }
        return second;
    }
    // Mixed types are not converted; the first value stays and nothing is logged. An empty second
    // value ends up here too.
    if (TypeOf(second) != TypeOf(first))
    {
        return first;
    }
    switch (TypeOf(first))
    {
    case VSValueType::Bool:
        // With the halves from Scale, true at 0.7 and true at 0.3 become true and false, and their
        // sum is true.
        return std::get<bool>(first) || std::get<bool>(second);
    case VSValueType::Int:
        return std::get<int>(first) + std::get<int>(second);
    case VSValueType::Long:
        return std::get<int64_t>(first) + std::get<int64_t>(second);
    case VSValueType::Float:
        return std::get<float>(first) + std::get<float>(second);
    case VSValueType::Double:
        return std::get<double>(first) + std::get<double>(second);
    case VSValueType::String:
        return std::get<std::string>(first) + std::get<std::string>(second);
    case VSValueType::Vector2:
        return std::get<engine::Vector2>(first) + std::get<engine::Vector2>(second);
    case VSValueType::Vector3:
        return std::get<engine::Vector3>(first) + std::get<engine::Vector3>(second);
    case VSValueType::Vector4:
        return std::get<engine::Vector4>(first) + std::get<engine::Vector4>(second);
    case VSValueType::Color:
    {
        engine::Color a = std::get<engine::Color>(first);
        engine::Color b = std::get<engine::Color>(second);
        return engine::Color{a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    }
    default:
        // Types without a sum, such as JSON and references, take the later value.
        return second;
    }
}

// Turns stored text into a value of the requested type. A failure yields an empty value, which Add
// in turn treats as nothing to add.
VSValue VSEngineUtils::Decode(const std::string& text, VSValueType type)
{
    switch (type)
    {
    case VSValueType::Bool:
    {
        // A single character is decided by itself: "1" is true and any other is false, without a
        // warning. Longer text must be the word true or false, in any case and with blanks around
        // it allowed.
        if (text.size() == 1)
        {
            return text == "1";
        }
        std::string word = Lower(Trim(text));
        if (word == "true" || word == "false")
        {
            return word == "true";
        }
        engine::Log::Warning("Invalid <bool> value: " + text);
        return {};
    }
    case VSValueType::Int:
    {
        int value = 0;
        if (NumberStyles::TryParseInt(text, value))
        {
            return value;
        }
        engine::Log::Warning("Invalid <int> value: " + text);
        return {};
    }
    case VSValueType::Long:
    {
        int64_t value = 0;
        if (TryParseLong(text, value))
        {
            return value;
        }
        engine::Log::Warning("Invalid <long> value: " + text);
        return {};
    }
    case VSValueType::Float:
    {
        float value = 0.0f;
        if (NumberStyles::TryParseFloat(text, value))
        {
            return value;
        }
        engine::Log::Warning("Invalid <float> value: " + text);
        return {};
    }
    case VSValueType::Double:
    {
        double value = 0.0;
        if (NumberStyles::TryParseDouble(text, value))
        {
            return value;
        }
        engine::Log::Warning("Invalid <double> value: " + text);
        return {};
    }
    case VSValueType::String:
        // Kept exactly as stored, blanks included.
        return text;
    case VSValueType::Vector2:
    case VSValueType::Vector3:
    case VSValueType::Vector4:
    case VSValueType::Color:
    case VSValueType::Json:
    {
        std::string trimmed = Trim(text);
        // A bare #-colour isn't valid JSON and has to be tried before parsing. If it can't be
        // read, the parse below fails on it and logs the warning.
        if (type == VSValueType::Color && !trimmed.empty() && trimmed[0] == '#')
        {
            engine::Color color;
            if (engine::Color::TryParseHtml(trimmed, color))
            {
                return color;
            }
        }
        nlohmann::json json;
        try
        {
            json = nlohmann::json::parse(trimmed);
        }
        catch (const nlohmann::json::exception& error)
        {
            engine::Log::Warning(
                "Parse error json: " + text + " type: " + ToString(type) + " mess: " + std::string(error.what()));
            return {};
        }
        // Unwraps one level of {"val": ...}, so {"val": [1, 2]} reads like [1, 2]. This applies to
        // the Json type as well.
        if (json.is_object() && json.size() == 1 && json.contains("val"))
        {
            // Taken out into its own object first, because the member lives inside the object that
            // the next line replaces.
            nlohmann::json inner = json["val"];
            json = std::move(inner);
        }
        if (type == VSValueType::Json)
        {
            return json;
        }
        float values[4] = {};
        engine::Color color;
        // Covers a colour given as a JSON string, bare or from "val". One that can't be read goes
        // on to ReadComponents, which refuses strings.
        if (type == VSValueType::Color && json.is_string() &&
            engine::Color::TryParseHtml(json.get<std::string>(), color))
        {
            return color;
        }
        // A colour needs its alpha too: [1, 0, 0] is refused.
        if (!ReadComponents(json, values, Count(type)))
        {
            engine::Log::Warning(
                "Parse error json: " + text + " type: " + ToString(type) + " mess: expected " +
                std::to_string(Count(type)) + " numbers");
            return {};
        }
        if (type == VSValueType::Vector2)
            return engine::Vector2(values[0], values[1]);
        if (type == VSValueType::Vector3)
            return engine::Vector3(values[0], values[1], values[2]);
        if (type == VSValueType::Vector4)
            return engine::Vector4(values[0], values[1], values[2], values[3]);
        return engine::Color{values[0], values[1], values[2], values[3]};
    }
    // Neither type can be made from text alone, so both end in the warning below.
    case VSValueType::None:
    case VSValueType::Reference:
        break;
    }
    engine::Log::Warning(std::string("Unsupported type: ") + ToString(type));
    return {};
}

// Makes a change visible on targets that don't pick it up from the written member alone: a graphic
// is marked dirty, a nested visual state applies its current state again. A null target or one of
// another type fails both casts and is left alone.
void VSEngineUtils::CheckUpdateDirtyState(engine::Object* target)
{
    if (auto* graphic = dynamic_cast<engine::ui::Graphic*>(target))
    {
        graphic->SetAllDirty();
    }
    else if (auto* nested = dynamic_cast<VisualState*>(target))
    {
        nested->ApplyCurrentState();
    }
}

} // namespace game
