/*
 * Gives ComponentTypes a pair of converters for ease fields, name to number and number to name,
 * both resting on the name table behind ease.h.
 */
#include "platform/tween/register_tween_types.h"

#include "platform/core/component_types.h"
#include "platform/tween/ease.h"

#include <optional>
#include <string>

namespace gl {

void registerTweenTypes() {
    ComponentTypes::instance().setEnumLookup(
        std::string(kEaseLookup), {[](std::string_view name) -> std::optional<int> {
                                       const std::optional<Ease> e = easeFromName(name);
                                       // "easeOutBack" gives 26, its place in the enum; an unknown
                                       // name stays nullopt here instead of turning into linear.
                                       return e ? std::optional<int>(int(*e)) : std::nullopt;
                                   },
                                   [](int v) { return std::string(easeName(Ease(v))); }});
}

}  // namespace gl
