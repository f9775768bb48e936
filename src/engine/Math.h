/*
 * Small value types for 2D and 3D vectors and for colours, whose operators return new values and,
 * apart from the compound assignments, leave their operands alone. Lengths go through std::sqrt
 * and so are computed at run time, while most of the rest can be evaluated by the compiler.
 */
#pragma once

#include <cmath>
#include <cstdint>

namespace engine {

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float xIn, float yIn) : x(xIn), y(yIn) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // The comparison is exact, with no tolerance: vectors one rounding step apart are unequal, and
    // one holding NaN does not even equal itself.
    constexpr bool operator==(const Vec2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float xIn, float yIn, float zIn = 0) : x(xIn), y(yIn), z(zIn) {}
    // Explicit, so a Vec2 never becomes a Vec3 with z = 0 unnoticed.
    constexpr explicit Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    constexpr Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec2 xy() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    // t is not clamped: from 0 to 10, t = 1.5 gives 15.
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    // Moves at most maxDistance towards target without overshooting it.
    static Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
        Vec3 delta = target - current;
        float distance = delta.Length();
        // With a negative maxDistance the first test fails even for coinciding points; the second
        // then keeps the division below from dividing by zero.
        if (distance <= maxDistance || distance == 0.0f) {
            return target;
        }
        // From (0, 0) to (3, 4) the distance is 5; with maxDistance 2 the factor is 0.4 and the
        // result (1.2, 1.6).
        return current + delta * (maxDistance / distance);
    }
};

// Straight (not premultiplied) RGBA, each channel 0..1.
struct Color {
    // A default colour is opaque white, whereas the vectors start at zero.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float rIn, float gIn, float bIn, float aIn = 1)
        : r(rIn), g(gIn), b(bIn), a(aIn) {}
    constexpr bool operator==(const Color&) const = default;

    // 0xRRGGBB, fully opaque.
    static constexpr Color Hex(std::uint32_t rgb, float alpha = 1) {
        // 0xFF8000 gives 255/255 = 1, 128/255 = about 0.502 and 0. Bits above the lowest 24 are
        // masked off.
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                static_cast<float>(rgb & 0xff) / 255.0f, alpha};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
};

}  // namespace engine
