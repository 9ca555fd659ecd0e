#pragma once
// An element the pointer can press and the interface can select: an interactable flag and a
// colour tint per state (normal, highlighted under the pointer, pressed, disabled) applied to
// its target graphic (by default the graphic on its own object).
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace gl {

class Graphic;

struct SelectableTints {
    Color normal = Color::white();
    Color highlighted{0.95f, 0.95f, 0.95f, 1.0f};
    Color pressed{0.75f, 0.75f, 0.75f, 1.0f};
    Color disabled{0.75f, 0.75f, 0.75f, 0.5f};
};

enum class SelectableState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void setInteractable(bool on);
    const SelectableTints& tints() const { return tints_; }
    void setTints(const SelectableTints& tints);
    Graphic* targetGraphic() const;
    void setTargetGraphic(Graphic* graphic);

    SelectableState state() const;
    bool isPointerInside() const { return pointerInside_; }
    bool isPointerDown() const { return pointerDown_; }

    // Interface system only.
    void pointerEnter();
    void pointerExit();
    void pointerDown();
    void pointerUp();
    virtual void pointerClick() {}

    void onEnable() override;
    void onDisable() override;

protected:
    void applyTint();

private:
    bool interactable_ = true;
    SelectableTints tints_;
    Ref<Graphic> target_;
    bool targetSet_ = false;
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace gl
