/*
 * Stores a material's named values and resolves the shader's inputs from them. Colours pass
 * through the vector setters and getters, so they share one finite check and can be read either
 * way. The resolved getters look up the current input name first, so renaming an input changes
 * which property they read and moves no stored value.
 */
#include "platform/render/material.h"

#include "platform/core/log.h"

namespace gl {

namespace {
bool finite4(const Vec4& v) {
    return isFinite(v.x) && isFinite(v.y) && isFinite(v.z) && isFinite(v.w);
}
Vec4 toVec(Color c) {
    return {c.r, c.g, c.b, c.a};
}
Color toColor(Vec4 v) {
    return {v.x, v.y, v.z, v.w};
}
}  // namespace

void Material::setFloat(std::string_view name, float value) {
    if (!isFinite(value)) {
        logLine(concat("Material '", name_, "': refused non-finite value for ", name));
        return;
    }
    // The map's std::less<> lets it search by string_view; a std::string is built only when the
    // name is new.
    auto it = floats_.find(name);
    if (it == floats_.end()) {
        floats_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
    // Goes up even when the same value is set again, but not when a value was refused above.
    ++version_;
}

void Material::setVector(std::string_view name, Vec4 value) {
    if (!finite4(value)) {
        logLine(concat("Material '", name_, "': refused non-finite value for ", name));
        return;
    }
    auto it = vectors_.find(name);
    if (it == vectors_.end()) {
        vectors_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
    ++version_;
}

void Material::setColor(std::string_view name, Color value) {
    setVector(name, toVec(value));
}

float Material::getFloat(std::string_view name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Vec4 Material::getVector(std::string_view name, Vec4 fallback) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? fallback : it->second;
}

Color Material::getColor(std::string_view name, Color fallback) const {
    return toColor(getVector(name, toVec(fallback)));
}

bool Material::hasProperty(std::string_view name) const {
    // Floats and vectors live in separate maps, so one name can exist in both.
    return floats_.find(name) != floats_.end() || vectors_.find(name) != vectors_.end();
}

Color Material::resolvedBaseColor() const {
    return getColor(inputName(ShaderInput::BaseColor), Color::white());
}

Vec3 Material::resolvedEmission() const {
    const Color c = getColor(inputName(ShaderInput::EmissionColor), Color::black());
    const float strength = getFloat(inputName(ShaderInput::EmissionStrength), 1.0f);
    // Alpha is left out and nothing is clamped: colour (1, 0.5, 0) at strength 2 gives (2, 1, 0).
    return Vec3(c.r, c.g, c.b) * strength;
}

float Material::resolvedHighlight() const {
    return getFloat(inputName(ShaderInput::Highlight), 0.0f);
}

}  // namespace gl
