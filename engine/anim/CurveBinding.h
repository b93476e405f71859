#pragma once

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine
{

class Component;
class TypeRegistry;
struct FieldInfo;
class TypeInfo;

/// Where one curve writes: a node's transform, or a float (or one channel of a colour or vector) of a
/// component found through the type registry, so the engine needs no knowledge of the types animated.
class CurveBinding
{
public:
    /// Resolves `curve` below `root`; false with `problem` ("no node 'Door'", "no field ...") when the
    /// path or the member does not exist.
    bool Bind(Node& root, const AnimationCurve& curve, const TypeRegistry& types, std::string* problem);

    bool IsAlive() const;

    /// The same target and member: two clips' curves of one binding share a channel.
    bool SameTarget(const CurveBinding& other) const;

    CurveTarget GetTarget() const { return _target; }

    /// The value now, in the layout AnimationCurve::Evaluate gives.
    Vector4 Read() const;

    /// Inline, as a step writes thousands of values.
    void Write(const Vector4& value) const
    {
        if (_target == CurveTarget::Field)
        {
            if (_component)
            {
                WriteField(value.x);
            }
            return;
        }
        Node* node = _node.Get();
        if (node == nullptr)
        {
            return;
        }
        switch (_target)
        {
        case CurveTarget::LocalPosition:
            node->SetLocalPosition(Vector3(value));
            break;
        case CurveTarget::LocalScale:
            node->SetLocalScale(Vector3(value));
            break;
        case CurveTarget::LocalRotation:
            // Already unit: sampled keys, slerped blends and rest values read from the node.
            node->SetLocalRotation(Quaternion(value.w, value.x, value.y, value.z));
            break;
        case CurveTarget::Field:
            break;
        }
    }

    /// Linear between two values of this target (rotations along the shorter arc).
    Vector4 Blend(const Vector4& from, const Vector4& to, float weight) const;

private:
    float ReadField() const;
    void WriteField(float value) const;

    CurveTarget _target = CurveTarget::Field;
    Ref<Node> _node;
    Ref<Component> _component;
    /// The component's own registered type (the field may come from a base).
    const TypeInfo* _type = nullptr;
    const FieldInfo* _field = nullptr;
    /// The member inside the component's registered object, when the field is a plain member.
    void* _address = nullptr;
    /// Float, or one of a colour's or vector's channels (0..3).
    int _channel = -1;
    /// Floats in the member when written in place: 1 for float, 2..4 for vectors and colours.
    int _members = 0;
};

} // namespace engine
