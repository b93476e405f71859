#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>

namespace engine
{

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// RGBA colour, each channel 0..1.
struct Color
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;

    /// Parses "#RRGGBB" or "#RRGGBBAA"; false leaves `out` untouched.
    static bool TryParseHtml(const std::string& text, Color& out);
    std::string ToHtml(bool withAlpha = false) const;
};

/// Axis-aligned rectangle: position of the lower-left corner and size.
struct Rect
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect&) const = default;
    bool Contains(Vector2 point) const;

    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

namespace math
{

constexpr float kEpsilon = 1e-5f;

inline const Vector3 kUp{0.0f, 1.0f, 0.0f};
inline const Vector3 kForward{0.0f, 0.0f, 1.0f};
inline const Vector3 kRight{1.0f, 0.0f, 0.0f};

inline Quaternion Identity()
{
    return {1.0f, 0.0f, 0.0f, 0.0f};
}

/// Rotation from Euler angles in degrees, applied z, then x, then y (the engine convention).
Quaternion FromEulerDegrees(Vector3 degrees);
/// Euler angles in degrees, each in [0, 360).
Vector3 ToEulerDegrees(Quaternion rotation);
/// Rotation whose forward (+z) looks along `forward` with `up` as close to up as possible.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);
/// Angle between two rotations in degrees.
float Angle(Quaternion a, Quaternion b);
/// Angle between two directions in degrees.
float Angle(Vector3 from, Vector3 to);

/// 0..15 for a hexadecimal digit, -1 for anything else.
int HexDigitValue(char c);

bool Approximately(float a, float b);
bool Approximately(Vector3 a, Vector3 b, float tolerance = kEpsilon);
bool Approximately(Quaternion a, Quaternion b, float toleranceDegrees = 0.01f);

float Clamp01(float value);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);

} // namespace math
} // namespace engine
