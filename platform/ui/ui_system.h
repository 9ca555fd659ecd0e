#pragma once
// The interface layer of the engine: owns the overlay it fills each frame, the screen size, the
// fonts and built-in sprites, and turns the core's pointer input into interface events.
//
// Frame points: update (after the components' updates) dispatches pointer enter/exit/down/up/
// click and moves the selection; tweens advances cross-fades; lateUpdate (after the late
// updates) lays out every canvas and refills the overlay, so the renderer's draw sees this
// frame's interface.
//
// Drawing order: canvases by sort order (ties in creation order), then each canvas's hierarchy
// depth first, parent before child, siblings in order. Hit tests walk the same order backwards:
// the topmost raycast-target graphic under the point wins.
#include "platform/core/engine_system.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/overlay.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/sprite_library.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace gl {

class Engine;
class Graphic;
class SceneObject;
struct Sprite;

struct UiSettings {
    std::string fontPath = kDefaultFontPath;
    int fontFace = 0;
    Vec2 screenSize{540.0f, 960.0f};  // pixels, until the program passes the drawable size
    int spriteSize = 128;             // pixels per side of a built-in sprite
};

struct UiDrawItem {
    Graphic* graphic;
    RectLayout layout;
};

class UiSystem : public EngineSystem {
public:
    explicit UiSystem(Engine& engine, UiSettings settings = {});
    ~UiSystem() override;

    Overlay& overlay() { return overlay_; }
    const Overlay& overlay() const { return overlay_; }
    FontLibrary& fonts() { return fonts_; }
    SpriteLibrary& sprites() { return sprites_; }

    Vec2 screenSize() const { return screenSize_; }
    // Refused (logged) unless both sides are positive and finite.
    void setScreenSize(Vec2 pixels);

    // Every drawn graphic with its placement, in drawing order.
    std::vector<UiDrawItem> drawList() const;
    // The topmost raycast-target graphic under a screen point, or null.
    Graphic* raycast(Vec2 screenPixels) const;
    // Whether the primary pointer, or the finger with this id (false when it is not touching),
    // is over an interface element.
    bool isPointerOverUi() const;
    bool isPointerOverUi(int fingerId) const;

    // What a text shows for the text it holds: the game's languages live here, so a text
    // object keeps the words its content or code gave it. None: texts show as they are.
    using TextTranslator = std::function<std::string(const std::string&)>;
    void setTextTranslator(TextTranslator translator);
    // Every text is shown anew on its next draw (the language changed).
    void retranslateTexts() { ++textVersion_; }
    std::string shownText(const std::string& text) const;
    uint64_t textVersion() const { return textVersion_; }
    // The selected element: the last pressed selectable, cleared by a press on anything that is
    // not an interactable selectable (empty screen included).
    SceneObject* selectedObject() const { return selected_.get(); }
    void setSelectedObject(SceneObject* object) { selected_ = object; }
    // The object under the pointer that received the last enter (null when none).
    SceneObject* hoveredObject() const;

    // The overlay image of a sprite, uploaded on first use.
    OverlayImageId spriteImage(const std::shared_ptr<const Sprite>& sprite);
    // Graphics call this when a cross-fade starts.
    void trackFade(Graphic& graphic);

    void update(const Time& time) override;
    void tweens(const Time& time) override;
    void lateUpdate(const Time& time) override;
    void sceneUnloading() override;
    void sceneLoaded() override;

    // Lays out and fills the overlay now (what lateUpdate does).
    void rebuildOverlay();

private:
    void dispatchPointer();
    void moveHover(SceneObject* over);

    Engine& engine_;
    Overlay overlay_;
    FontLibrary fonts_;
    SpriteLibrary sprites_;
    Vec2 screenSize_;
    std::vector<Ref<SceneObject>> hoverChain_;  // the hovered object, then its ancestors
    Ref<SceneObject> pressed_;
    Ref<SceneObject> selected_;
    std::vector<Ref<Graphic>> fading_;
    struct SpriteUpload {
        std::weak_ptr<const Sprite> sprite;
        OverlayImageId image;
    };
    std::unordered_map<const Sprite*, SpriteUpload> uploads_;
    std::vector<Ref<Graphic>> badLayoutLogged_;
    TextTranslator translator_;
    uint64_t textVersion_ = 0;
};

}  // namespace gl
