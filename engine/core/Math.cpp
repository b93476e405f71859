/*
 * Colour text conversion, rotation and angle helpers, and interpolation on top of glm. Callers
 * pass and receive angles in degrees; radians appear only around the trigonometric calls.
 * LookRotation, the vector Angle and the vector MoveTowards test for tiny lengths before they
 * divide or normalise.
 */
#include "Math.h"

#include <glm/gtx/euler_angles.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine
{

namespace
{

float WrapDegrees(float degrees)
{
    // fmod keeps the sign of its input: -450 gives -90, which the next step turns into 270.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
    {
        wrapped += 360.0f;
    }
    // fmod can hand back 360 for values a hair below 0.
    return wrapped >= 360.0f - 1e-4f ? 0.0f : wrapped;
}

} // namespace

bool Color::TryParseHtml(const std::string& text, Color& out)
{
    // The length check also keeps text[i + 1] in range in the loop, which reads digits in pairs
    // from index 1.
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
    {
        return false;
    }
    // Alpha stays 1 when the text has only six digits.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel)
    {
        int high = math::HexDigitValue(text[i]);
        int low = math::HexDigitValue(text[i + 1]);
        if (high < 0 || low < 0)
        {
            return false;
        }
        // "80" becomes 8 * 16 + 0 = 128, so about 0.502.
        channels[channel] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string Color::ToHtml(bool withAlpha) const
{
    // Rounds to nearest, so a parsed channel comes back as the same two digits; clamping keeps the
    // value within two.
    auto byte = [](float v) { return static_cast<int>(std::lround(math::Clamp01(v) * 255.0f)); };
    char buffer[16];
    if (withAlpha)
    {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(r), byte(g), byte(b), byte(a));
    }
    else
    {
        std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X", byte(r), byte(g), byte(b));
    }
    return buffer;
}

bool Rect::Contains(Vector2 point) const
{
    // Left and lower edges belong to the rectangle, right and upper ones do not, so a point on an
    // edge shared by two neighbours is in one of them. Zero width or height contains nothing.
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

namespace math
{

Quaternion FromEulerDegrees(Vector3 degrees)
{
    // Yaw (y), then pitch (x), then roll (z) as matrices: q = qy * qx * qz, multiplied out by hand (the
    // animators turn every rotation key into a quaternion each frame).
    const Vector3 half = glm::radians(degrees) * 0.5f;
    const float cx = std::cos(half.x);
    const float sx = std::sin(half.x);
    const float cy = std::cos(half.y);
    const float sy = std::sin(half.y);
    const float cz = std::cos(half.z);
    const float sz = std::sin(half.z);
    // These four are qy * qx.
    const float w = cy * cx;
    const float x = cy * sx;
    const float y = sy * cx;
    const float z = -sy * sx;
    // Multiplies by qz on the right; the constructor takes w first. Degrees (0, 90, 0) give about
    // (0.707, 0, 0.707, 0).
    return Quaternion(w * cz - z * sz, x * cz + y * sz, y * cz - x * sz, w * sz + z * cz);
}

Vector3 ToEulerDegrees(Quaternion rotation)
{
    glm::mat4 m = glm::mat4_cast(glm::normalize(rotation));
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // The YXZ order must match FromEulerDegrees. Pitch is extracted within -90..90, so (100, 0, 0)
    // comes back as about (80, 180, 180), the same rotation in other numbers.
    glm::extractEulerAngleYXZ(m, y, x, z);
    return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    if (glm::length(forward) < kEpsilon)
    {
        return Identity();
    }
    Vector3 f = glm::normalize(forward);
    // The operand order matters: up (0, 1, 0) cross forward (0, 0, 1) gives +x, while swapping
    // them would mirror the basis.
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon)
    {
        // Looking straight along `up`: any perpendicular will do.
        r = glm::cross(std::abs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    // Recomputed because the given `up` need not be perpendicular to `forward`. It is already unit
    // length, as f and r are perpendicular unit vectors.
    Vector3 u = glm::cross(f, r);
    glm::mat3 basis(r, u, f);
    return glm::normalize(glm::quat_cast(basis));
}

float Angle(Quaternion a, Quaternion b)
{
    // q and -q are the same rotation, hence abs. The cap stops rounding above 1 from making acos
    // return NaN. The dot product is the cosine of half the angle, so the result is doubled below.
    float dot = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(dot));
}

float Angle(Vector3 from, Vector3 to)
{
    float lengths = glm::length(from) * glm::length(to);
    if (lengths < kEpsilon)
    {
        return 0.0f;
    }
    return glm::degrees(std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)));
}

bool Approximately(float a, float b)
{
    // The tolerance is relative, with a floor of 8e-6 that applies up to magnitude 8; at 1000 it
    // is 0.001.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8.0f);
}

bool Approximately(Vector3 a, Vector3 b, float tolerance)
{
    return glm::length(a - b) <= tolerance;
}

bool Approximately(Quaternion a, Quaternion b, float toleranceDegrees)
{
    return Angle(a, b) <= toleranceDegrees;
}

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    return -1;
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

float InverseLerp(float a, float b, float value)
{
    // Equal ends would divide by zero. Reversed ends work: (10, 0, 2.5) gives -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}

float MoveTowards(float current, float target, float maxDelta)
{
    // Landing exactly on the target prevents overshoot: from 3 towards 10 by 4 gives 7, then 10.
    if (std::abs(target - current) <= maxDelta)
    {
        return target;
    }
    return current + (target > current ? maxDelta : -maxDelta);
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance)
{
    Vector3 delta = target - current;
    float distance = glm::length(delta);
    // The second test avoids dividing by a zero length when maxDistance is negative.
    if (distance <= maxDistance || distance < kEpsilon)
    {
        return target;
    }
    return current + delta / distance * maxDistance;
}

} // namespace math
} // namespace engine
