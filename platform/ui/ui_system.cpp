/*
 * Drawing and hit testing share one freshly built list: the active canvases in sort order,
 * flattened into graphics paired with their layouts. rebuildOverlay walks it forwards to emit
 * quads, and raycast walks it backwards to find the topmost hit. dispatchPointer turns that hit
 * into events: presses climb to the nearest ancestor with a handler, while hover reaches the whole
 * ancestor chain. Scene objects and graphics remembered between frames are held as Ref, because
 * they can be destroyed in the meantime.
 */
#include "platform/ui/ui_system.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_trigger.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"
#include "platform/ui/sprite.h"

#include <algorithm>

namespace gl {

namespace {

// Disabled components do not count, so an event passes them by and climbs on. A selectable that is
// enabled but not interactable does count, and so keeps the event from its parents.
bool hasHandler(const SceneObject& o) {
    for (const PointerTrigger* t : o.getComponents<PointerTrigger>())
        if (t->isActiveAndEnabled()) return true;
    for (const Selectable* s : o.getComponents<Selectable>())
        if (s->isActiveAndEnabled()) return true;
    return false;
}

// Events go to the nearest object, from the one under the pointer up, that handles them.
SceneObject* handlerFor(SceneObject* over) {
    for (SceneObject* o = over; o; o = o->parent())
        if (hasHandler(*o)) return o;
    return nullptr;
}

// Triggers hear the event before the selectables of the same object. The selectables are tested
// for being active here because hover and release events arrive without a fresh hasHandler test.
void deliver(SceneObject& o, PointerEventKind kind) {
    for (PointerTrigger* t : o.getComponents<PointerTrigger>()) t->fire(kind);
    for (Selectable* s : o.getComponents<Selectable>()) {
        if (!s->isActiveAndEnabled()) continue;
        switch (kind) {
            case PointerEventKind::Enter:
                s->pointerEnter();
                break;
            case PointerEventKind::Exit:
                s->pointerExit();
                break;
            case PointerEventKind::Down:
                s->pointerDown();
                break;
            case PointerEventKind::Up:
                s->pointerUp();
                break;
            case PointerEventKind::Click:
                s->pointerClick();
                break;
        }
    }
}

// Adds the object's own graphics before descending, which puts parents beneath their children. The
// stop at a nested Canvas does not ask whether it is enabled, so disabling one hides its graphics
// instead of handing them to the outer canvas.
void collect(const SceneObject& o, const RectLayout& layout, std::vector<UiDrawItem>& out) {
    for (Graphic* g : o.getComponents<Graphic>())
        if (g->isActiveAndEnabled()) out.push_back({g, layout});
    for (SceneObject* child : o.children()) {
        // A canvas further down is a layer of its own, drawn in its own sort order.
        if (!child->activeInHierarchy() || child->getComponent<Canvas>()) continue;
        // A child without a RectTransform passes its parent's layout on unchanged, so rects below
        // it are placed against the nearest rect above.
        const RectTransform* rt = child->getComponent<RectTransform>();
        collect(*child, rt ? rt->layoutIn(layout) : layout, out);
    }
}

}  // namespace

UiSystem::UiSystem(Engine& engine, UiSettings settings)
    : engine_(engine),
      fonts_(settings.fontPath, settings.fontFace),
      sprites_(settings.spriteSize),
      screenSize_(540.0f, 960.0f) {
    // The member already holds a valid 540x960, so a refused size in the settings still leaves a
    // usable one.
    setScreenSize(settings.screenSize);
}

UiSystem::~UiSystem() = default;

void UiSystem::setScreenSize(Vec2 pixels) {
    // The finite test is needed for NaN, which would slip through the comparisons since NaN <= 0
    // is false.
    if (!isFinite(pixels.x) || !isFinite(pixels.y) || pixels.x <= 0.0f || pixels.y <= 0.0f) {
        logLine(concat("ui: screen size ", pixels.x, "x", pixels.y, " refused, keeping ",
                       screenSize_.x, "x", screenSize_.y));
        return;
    }
    screenSize_ = pixels;
}

std::vector<UiDrawItem> UiSystem::drawList() const {
    std::vector<Canvas*> canvases;
    for (Canvas* c : engine_.scene().findComponents<Canvas>())
        if (c->isActiveAndEnabled()) canvases.push_back(c);
    // The sort must be stable: canvases with orders 5, 0, 5 come out as the second, the first, the
    // third, and equal orders never swap between frames.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder() < b->sortOrder();
    });
    std::vector<UiDrawItem> items;
    for (const Canvas* c : canvases) collect(c->sceneObject(), c->layout(), items);
    return items;
}

Graphic* UiSystem::raycast(Vec2 screenPixels) const {
    const std::vector<UiDrawItem> items = drawList();
    // Graphics with a layout that is not finite are skipped because rebuildOverlay does not draw
    // them either.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget() && it->layout.isFinite() &&
            it->layout.contains(screenPixels))
            return it->graphic;
    return nullptr;
}

bool UiSystem::isPointerOverUi() const {
    return raycast(engine_.input().pointerPosition()) != nullptr;
}

bool UiSystem::isPointerOverUi(int fingerId) const {
    for (const Touch& t : engine_.input().touches())
        if (t.fingerId == fingerId) return raycast(t.position) != nullptr;
    return false;
}

SceneObject* UiSystem::hoveredObject() const {
    return hoverChain_.empty() ? nullptr : hoverChain_.front().get();
}

OverlayImageId UiSystem::spriteImage(const std::shared_ptr<const Sprite>& sprite) {
    if (!sprite) return 0;
    // The cache is keyed by address, which a new sprite can reuse, so a found entry counts only if
    // its weak pointer still leads to this same sprite.
    auto it = uploads_.find(sprite.get());
    if (it != uploads_.end()) {
        if (it->second.sprite.lock() == sprite) return it->second.image;
        // A new sprite at the address of a freed one.
        overlay_.removeImage(it->second.image);
        uploads_.erase(it);
    }
    // The signs are tested before the casts, as a negative side would turn into a huge size_t.
    // Four bytes are expected per pixel: a 128x128 sprite needs 65536.
    if (sprite->pixels.width <= 0 || sprite->pixels.height <= 0 ||
        sprite->pixels.rgba.size() !=
            size_t(sprite->pixels.width) * size_t(sprite->pixels.height) * 4) {
        logLine(concat("ui: sprite '", sprite->name, "' has malformed pixels, drawn flat"));
        return 0;
    }
    const OverlayImageId id = overlay_.addImage(sprite->pixels);
    // Only a weak pointer is stored, so the cache does not keep a sprite alive; sceneLoaded sweeps
    // the expired entries.
    uploads_.emplace(sprite.get(), SpriteUpload{sprite, id});
    return id;
}

void UiSystem::trackFade(Graphic& graphic) {
    const Ref<Graphic> ref(graphic);
    // A graphic is listed once, since a second entry would advance its fade twice per frame.
    if (std::find(fading_.begin(), fading_.end(), ref) == fading_.end()) fading_.push_back(ref);
}

void UiSystem::update(const Time&) {
    dispatchPointer();
}

// Hover moves first, then the press, then the release, so a tap that begins and ends within one
// frame still gives Enter, Down, Up and Click in that order.
void UiSystem::dispatchPointer() {
    const Input& in = engine_.input();
    Graphic* hit = raycast(in.pointerPosition());
    SceneObject* over = hit ? &hit->sceneObject() : nullptr;
    moveHover(over);

    if (in.pointerDown()) {
        SceneObject* handler = handlerFor(over);
        pressed_ = handler;
        if (handler) deliver(*handler, PointerEventKind::Down);
        // The selection is searched for apart from the handler: a trigger nearer the hit can take
        // the Down while a selectable above it becomes selected.
        Selectable* s = over ? over->getComponentInParent<Selectable>() : nullptr;
        selected_ = s && s->isActiveAndEnabled() && s->interactable() ? &s->sceneObject() : nullptr;
    }
    if (in.pointerUp()) {
        SceneObject* pressed = pressed_.get();
        pressed_.reset();
        if (pressed) {
            // Up goes to the pressed object even if the pointer has left it. The click test
            // compares handlers, not graphics, so sliding from a button's label to its background
            // still clicks.
            deliver(*pressed, PointerEventKind::Up);
            // A click is a press and a release over the same element.
            if (handlerFor(over) == pressed) deliver(*pressed, PointerEventKind::Click);
        }
    }
}

// Only the difference between the two chains gets events. Moving from label, button, panel to
// icon, panel sends Exit to label and button and Enter to icon; panel hears nothing.
void UiSystem::moveHover(SceneObject* over) {
    std::vector<SceneObject*> chain;
    for (SceneObject* o = over; o; o = o->parent()) chain.push_back(o);
    std::vector<SceneObject*> old;
    for (const Ref<SceneObject>& r : hoverChain_)
        if (SceneObject* o = r.get()) old.push_back(o);
    auto contains = [](const std::vector<SceneObject*>& v, SceneObject* o) {
        return std::find(v.begin(), v.end(), o) != v.end();
    };
    // The new chain is stored before any event goes out, so a handler that asks hoveredObject gets
    // the new answer.
    hoverChain_.assign(chain.begin(), chain.end());
    for (SceneObject* o : old)
        if (!contains(chain, o)) deliver(*o, PointerEventKind::Exit);
    for (SceneObject* o : chain)
        if (!contains(old, o)) deliver(*o, PointerEventKind::Enter);
}

void UiSystem::tweens(const Time& time) {
    const float game = time.deltaTime();
    const float real = time.unscaledDeltaTime();
    // A graphic leaves the list when it is gone or advanceFade returns false; its next fade has to
    // call trackFade again.
    std::erase_if(fading_, [&](const Ref<Graphic>& r) {
        Graphic* g = r.get();
        return !g || !g->advanceFade(game, real);
    });
}

void UiSystem::lateUpdate(const Time&) {
    rebuildOverlay();
}

void UiSystem::rebuildOverlay() {
    overlay_.clearQuads();
    for (const UiDrawItem& item : drawList()) {
        if (!item.layout.isFinite()) {
            const Ref<Graphic> ref(item.graphic);
            // Each bad graphic is logged once per scene, not on every frame.
            if (std::find(badLayoutLogged_.begin(), badLayoutLogged_.end(), ref) ==
                badLayoutLogged_.end()) {
                badLayoutLogged_.push_back(ref);
                logLine(concat("ui: '", item.graphic->sceneObject().name(),
                               "' has a position, rotation or scale that is not a number; "
                               "not drawn"));
            }
            continue;
        }
        item.graphic->emit(*this, item.layout);
    }
}

// Uploaded images stay for now: sprites shared with the next scene keep theirs, and sceneLoaded
// frees the rest.
void UiSystem::sceneUnloading() {
    hoverChain_.clear();
    pressed_.reset();
    selected_.reset();
    fading_.clear();
    badLayoutLogged_.clear();
}

void UiSystem::sceneLoaded() {
    // Sprites the old scene alone held are gone: free their images.
    for (auto it = uploads_.begin(); it != uploads_.end();) {
        if (it->second.sprite.expired()) {
            overlay_.removeImage(it->second.image);
            it = uploads_.erase(it);
        } else {
            ++it;
        }
    }
}

void UiSystem::setTextTranslator(TextTranslator translator) {
    translator_ = std::move(translator);
    retranslateTexts();
}

std::string UiSystem::shownText(const std::string& text) const {
    // An empty std::function must not be called, as it would throw, so without a translator the
    // text is returned as it is.
    return translator_ ? translator_(text) : text;
}

}  // namespace gl
