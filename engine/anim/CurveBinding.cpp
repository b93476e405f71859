/*
 * Resolves a curve to a node's transform or to one float inside a component, then reads, writes
 * and blends that value as a Vector4. Bind has to succeed first, as it caches the target the other
 * methods use. A component field is reached in one of two ways: straight through the address of a
 * plain member, or through its JSON form when it is an accessor property. A field's value travels
 * in x, and a rotation as x, y, z, w.
 */
#include "engine/anim/CurveBinding.h"

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

namespace
{

/// Floats in a member that curves may drive, 0 for any other type.
int FloatsIn(std::type_index type)
{
    if (type == typeid(float))
    {
        return 1;
    }
    if (type == typeid(Vector2))
    {
        return 2;
    }
    if (type == typeid(Vector3))
    {
        return 3;
    }
    if (type == typeid(Vector4) || type == typeid(Color))
    {
        return 4;
    }
    return 0;
}

/// "x".."w" and "r".."a" as 0..3; -1 otherwise.
int ChannelOf(const std::string& name)
{
    static const std::string kAxes = "xyzw";
    static const std::string kColours = "rgba";
    if (name.size() != 1)
    {
        return -1;
    }
    // Both spellings give the same index: "g" is not an axis but stands at 1 among the colours,
    // just as "y" does among the axes.
    if (size_t axis = kAxes.find(name[0]); axis != std::string::npos)
    {
        return static_cast<int>(axis);
    }
    size_t colour = kColours.find(name[0]);
    return colour == std::string::npos ? -1 : static_cast<int>(colour);
}

} // namespace

bool CurveBinding::Bind(Node& root, const AnimationCurve& curve, const TypeRegistry& types, std::string* problem)
{
    auto fail = [problem](const std::string& text) {
        if (problem)
        {
            *problem = text;
        }
        return false;
    };
    Node* node = curve.path.empty() ? &root : root.Find(curve.path);
    if (!node)
    {
        return fail("no node '" + curve.path + "' below '" + root.GetPath() + "'");
    }
    _target = curve.GetTarget();
    _node = Ref<Node>(node);
    // A transform target needs only the node, so `_component` stays unset for it.
    if (_target != CurveTarget::Field)
    {
        return true;
    }
    const TypeInfo* asked = types.Find(curve.component);
    if (!asked || !asked->fromComponent)
    {
        return fail("no component type '" + curve.component + "'");
    }
    Component* found = nullptr;
    for (const auto& component : node->GetAllComponents())
    {
        // A component of a derived type matches as well, and the first match in component order
        // wins. Its own type is kept because the field lookup and the object pointer below both go
        // through it.
        if (const TypeInfo* own = types.TypeOf(*component); own && own->IsA(*asked))
        {
            found = component.get();
            _type = own;
            break;
        }
    }
    if (!found)
    {
        return fail("node '" + node->GetPath() + "' has no " + curve.component);
    }
    std::string fieldName = curve.property;
    _channel = -1;
    // Split at the first dot: "tint.g" becomes field "tint" with channel 1, while "a.b.c" is
    // refused because "b.c" is not a channel.
    if (size_t dot = fieldName.find('.'); dot != std::string::npos)
    {
        _channel = ChannelOf(fieldName.substr(dot + 1));
        if (_channel < 0)
        {
            return fail("'" + fieldName.substr(dot + 1) + "' is not a channel (x, y, z, w or r, g, b, a)");
        }
        fieldName.resize(dot);
    }
    _field = _type->FindField(fieldName);
    if (!_field)
    {
        return fail(curve.component + " has no field '" + fieldName + "'");
    }
    void* object = _type->fromComponent(found);
    if (_field->address)
    {
        _members = FloatsIn(_field->type);
        _address = _field->address(object);
    }
    else
    {
        // An accessor property: its stored form tells what it holds.
        WriteContext context;
        nlohmann::json value = _field->write(object, context);
        // A number counts as one float and an array of up to four entries as its size; other forms
        // give 0 and are refused below.
        _members = value.is_number() ? 1 : value.is_array() && value.size() <= 4 ? static_cast<int>(value.size()) : 0;
        _address = nullptr;
    }
    if (_members == 0)
    {
        return fail(curve.component + "." + fieldName + " is not a float, a colour or a vector");
    }
    // A single float must come without a channel, and a larger member with one it has. For a
    // Vector2, ".y" (1) passes, while ".z" (2) or no channel at all (-1) fails.
    if ((_members == 1) != (_channel < 0) || _channel >= _members)
    {
        return fail(
            _members == 1 ? curve.component + "." + fieldName + " is a float and has no channels"
                          : curve.component + "." + fieldName + " needs a channel it has (\"" + fieldName + ".x\")");
    }
    // Set last, so when a fresh binding fails on its field, IsAlive stays false and Write does
    // nothing.
    _component = Ref<Component>(found);
    return true;
}

bool CurveBinding::IsAlive() const
{
    return _target == CurveTarget::Field ? bool(_component) : bool(_node);
}

bool CurveBinding::SameTarget(const CurveBinding& other) const
{
    if (_target != other._target)
    {
        return false;
    }
    if (_target != CurveTarget::Field)
    {
        return _node.Get() == other._node.Get();
    }
    // The channel is part of the identity, so curves on x and y of one vector stay apart, while
    // ".x" and ".r" of one colour meet.
    return _component.Get() == other._component.Get() && _field == other._field && _channel == other._channel;
}

float CurveBinding::ReadField() const
{
    int index = _channel < 0 ? 0 : _channel;
    if (_address)
    {
        // Vectors and colours are addressed as consecutive floats; Bind has already checked that
        // the channel lies inside the member.
        return static_cast<const float*>(_address)[index];
    }
    WriteContext context;
    // The whole property is written out to JSON to get one number; an entry that is not a number
    // reads as 0.
    nlohmann::json value = _field->write(_type->fromComponent(_component.Get()), context);
    const nlohmann::json& number = _channel < 0 ? value : value[static_cast<size_t>(index)];
    return number.is_number() ? number.get<float>() : 0.0f;
}

void CurveBinding::WriteField(float value) const
{
    if (_address)
    {
        static_cast<float*>(_address)[_channel < 0 ? 0 : _channel] = value;
        return;
    }
    // Through the accessor, so its setter (a clamp, a refresh) runs.
    void* object = _type->fromComponent(_component.Get());
    nlohmann::json written = value;
    // The setter takes the whole value, so the present one is fetched and one entry replaced:
    // writing 9 to channel 1 of [1, 2, 3] passes on [1, 9, 3].
    if (_channel >= 0)
    {
        WriteContext context;
        written = _field->write(object, context);
        written[static_cast<size_t>(_channel)] = value;
    }
    ReadContext context;
    _field->read(object, written, context);
}

Vector4 CurveBinding::Read() const
{
    if (!IsAlive())
    {
        return Vector4(0.0f);
    }
    switch (_target)
    {
    case CurveTarget::LocalPosition:
        return Vector4(_node->GetLocalPosition(), 0.0f);
    case CurveTarget::LocalScale:
        return Vector4(_node->GetLocalScale(), 0.0f);
    case CurveTarget::LocalRotation:
    {
        Quaternion rotation = _node->GetLocalRotation();
        return Vector4(rotation.x, rotation.y, rotation.z, rotation.w);
    }
    case CurveTarget::Field:
        return Vector4(ReadField(), 0.0f, 0.0f, 0.0f);
    }
    return Vector4(0.0f);
}

Vector4 CurveBinding::Blend(const Vector4& from, const Vector4& to, float weight) const
{
    if (_target == CurveTarget::LocalRotation)
    {
        // The quaternion constructor takes w first, while the Vector4 layout holds it last.
        Quaternion blended = glm::slerp(
            Quaternion(from.w, from.x, from.y, from.z), Quaternion(to.w, to.x, to.y, to.z), math::Clamp01(weight));
        return Vector4(blended.x, blended.y, blended.z, blended.w);
    }
    // Going from 2 to 10 with weight 0.25 gives 4; weights outside 0..1 stop at the nearer end.
    return from + (to - from) * math::Clamp01(weight);
}

} // namespace engine
