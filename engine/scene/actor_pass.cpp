// Actors as draw instances and their drawing. Sprites are found by name chains built from the
// actor's base id and suffixes (facing, ".sit", ".attack", ".walk" + frame, ".dying" + frame,
// death style, ".dead"), so an author adds animation by naming sprites; the first name of a chain
// that the atlas has wins. Without a body sprite the actor is a simple placeholder figure.
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/scene/scene_frame.hpp"
#include "render/colour.hpp"

namespace bw::scene {

namespace {

// The low byte is red, as in the colour packing of the weather code, so this multiplies towards
// red 255, green 96, blue 80.
constexpr std::uint32_t kHurtTint = 0xFF5060FFu;

// The order of the list is the priority. A null entry stands for a pose that doesn't apply now and
// is skipped, so callers can write the whole chain in one place. When no name is in the atlas the
// result is null, which callers pass on as "nothing to draw".
const Sprite* firstFound(const Frame& frame, std::initializer_list<const std::string*> names) {
    for (const std::string* name : names) {
        if (!name) continue;
        if (const Sprite* sprite = frame.sprites.find(*name)) return sprite;
    }
    return nullptr;
}

// The pose chain of a standing body or layer: seated, attacking, walking, plain facing, bare id.
const Sprite* standingSprite(const Frame& frame, const ActorView& a, const std::string& id, bool bareIdToo) {
    // All names are built whether they apply or not: with walkFrame -1 the walk name ends in
    // ".walk-1", but it is never looked up because the chain below gets null in its place.
    const std::string turned = id + "." + std::string(facingName(a.facing));
    const std::string sit = turned + ".sit", attack = turned + ".attack";
    const std::string walk = turned + ".walk" + std::to_string(a.walkFrame);
    // A pose whose sprite is missing falls through to the next that applies, so a seated actor
    // without a ".sit" sprite still shows its plain facing. Layers pass false for bareIdToo: a
    // layer with no sprite for this facing is left out instead of showing its bare id.
    return firstFound(frame, {a.seated ? &sit : nullptr, a.attackFrame >= 0 ? &attack : nullptr,
                              a.walkFrame >= 0 ? &walk : nullptr, &turned, bareIdToo ? &id : nullptr});
}

// For base "rat", style "burnt" and frame 2 the names tried are rat.burnt.dying2, rat.dying2,
// rat.burnt, rat.dead. Once dyingFrame is negative only the last two remain, and without a style
// only the plain ones. If none exists the actor becomes a placeholder figure.
const Sprite* fallenSprite(const Frame& frame, const ActorView& a) {
    const std::string& base = a.sprite;
    const bool dying = a.dyingFrame >= 0, styled = !a.deathStyle.empty();
    const std::string dyingSuffix = ".dying" + std::to_string(a.dyingFrame);
    const std::string style = base + "." + a.deathStyle;
    const std::string styledDying = style + dyingSuffix, plainDying = base + dyingSuffix, dead = base + ".dead";
    return firstFound(frame, {dying && styled ? &styledDying : nullptr, dying ? &plainDying : nullptr,
                              styled ? &style : nullptr, &dead});
}

// An actor-specific pose of the held thing wins over the generic one; the frame-numbered pose
// over the plain one.
const Sprite* heldSprite(const Frame& frame, const ActorView& a) {
    const std::string held = a.held + "." + std::string(facingName(a.facing));
    std::string pose;
    // Attack is tested first, so it hides a walk running at the same time. A missing attack frame
    // falls back to the plain held sprite, not to the walk frame.
    if (a.attackFrame >= 0) pose = ".attack" + std::to_string(a.attackFrame);
    else if (a.walkFrame >= 0) pose = ".walk" + std::to_string(a.walkFrame);
    // The prefix is the outer loop, so even the plain actor-specific sprite beats a frame-numbered
    // generic one.
    for (const std::string& prefix : {a.sprite + ".held.", std::string("held.")}) {
        const std::string plain = prefix + held, posed = plain + pose;
        if (const Sprite* s = firstFound(frame, {pose.empty() ? nullptr : &posed, &plain})) return s;
    }
    return nullptr;
}

// Extra pixels added to the screen y, which grows downwards. A wounded walker dips 2 pixels on odd
// frames; a wounded actor standing still sags 1 pixel from level 2 on.
float bobOf(const ActorView& a) {
    if (a.down || a.seated || a.woundLevel <= 0) return 0;
    if (a.walkFrame >= 0) return a.walkFrame % 2 == 1 ? 2.0f : 0.0f;
    return a.woundLevel == 1 ? 0.0f : 1.0f;
}

void drawPlaceholderFigure(ScenePainter& painter, const DrawInstance& d) {
    const float x = d.sx, y = d.sy;
    if (d.down) {
        painter.fillPolygon(ellipse(14, 16, 6, x, y).span(), scaleColour(d.colour, 45));
        painter.fillPolygon(ellipse(10, 5, 4, x + 12, y - 2).span(), scaleColour(d.colour, 55));
        return;
    }
    // The figure has no separate ring on the ground, so the ring colour goes into its outline
    // instead.
    const std::uint32_t outline = d.showRing ? d.ringColour : scaleColour(d.colour, 35);
    painter.fillPolygon(ellipse(12, 11, 5, x, y).span(), 0x5A000000u);
    const PointF body[] = {{x - 7, y - 2}, {x + 7, y - 2}, {x + 7, y - 32}, {x - 7, y - 32}};
    painter.fillPolygon(body, d.colour);
    painter.outlinePolygon(body, outline);
    const Ellipse head = ellipse(12, 7, 7, x, y - 38);
    painter.fillPolygon(head.span(), d.colour);
    painter.outlinePolygon(head.span(), outline);
}

}  // namespace

// Turns each actor of the view into one instance with its sprites already looked up, so drawActor
// needs no access to the view's actor. Nothing is culled here.
void collectActors(Frame& frame) {
    const auto& actors = frame.view.actors;
    for (std::size_t i = 0; i < actors.size(); ++i) {
        const ActorView& a = actors[i];
        // A negative frame means the animation isn't running, and its offset is then ignored
        // whatever value it holds.
        const PointF attack = a.attackFrame >= 0 ? a.lunge : PointF{};
        const PointF hit = a.hitFrame >= 0 ? a.recoil : PointF{};
        DrawInstance d;
        d.cell = a.cell;
        // At equal depth a LowThing sorts before a StandingActor, so a body lies beneath whoever
        // stands on its cell. The -2 also puts it before loose items and objects of the same kind,
        // while standing actors sharing a depth keep their list order.
        d.sortKind = a.down ? SortKind::LowThing : SortKind::StandingActor;
        d.order = a.down ? -2 : static_cast<std::int32_t>(i);
        d.drawKind = DrawKind::Actor;
        // Only the picture moves with lunge, recoil and bob; the depth order keeps using the cell
        // set above.
        d.sx = a.x - frame.camera.x + attack.x + hit.x;
        d.sy = a.y - frame.camera.y + attack.y + hit.y + bobOf(a);
        d.colour = a.colour;
        d.ringColour = a.ringColour;
        d.showRing = a.showRing;
        d.down = a.down;
        d.hurt = a.hitFrame >= 0 && !a.down;
        d.woundLevel = a.down ? 0 : a.woundLevel;
        if (!a.overlay.empty() && a.overlayFrame >= 0)
            d.overlaySprite = frame.sprites.find(a.overlay + "." + std::to_string(a.overlayFrame));
        if (!a.sprite.empty()) {
            if (a.down) {
                d.sprite = fallenSprite(frame, a);
            } else {
                d.sprite = standingSprite(frame, a, a.sprite, true);
                // The instance has a fixed number of layer slots, and layers beyond them are
                // dropped.
                for (std::size_t l = 0; l < a.layers.size() && l < d.layerSprites.size(); ++l)
                    d.layerSprites[l] = standingSprite(frame, a, a.layers[l], false);
            }
        }
        if (!a.down && !a.seated && !a.held.empty()) d.heldSprite = heldSprite(frame, a);
        frame.instances.push_back(d);
    }
}

// Paints from the ground up: ring, body, layers in slot order, wound marks, held thing, overlay.
// Each covers the ones before it, so the order decides what stays visible.
void drawActor(Frame& frame, const DrawInstance& d) {
    ScenePainter& painter = frame.painter;
    // Without a body sprite the layers, held thing and overlay are skipped too, even if their
    // sprites were found.
    if (!d.sprite) {
        drawPlaceholderFigure(painter, d);
        return;
    }
    const SpriteAtlas& atlas = *frame.view.atlas;
    if (d.showRing) painter.fillPolygon(ellipse(12, 12, 5, d.sx, d.sy).span(), withAlpha(d.ringColour, 120));
    const std::uint32_t tint = d.hurt ? kHurtTint : kWhite;
    painter.drawSprite(atlas, *d.sprite, d.sx, d.sy, 255, tint);
    for (const Sprite* layer : d.layerSprites)
        if (layer) painter.drawSprite(atlas, *layer, d.sx, d.sy, 255, tint);
    if (d.woundLevel >= 2) {
        // Four small dark red marks down the figure.
        const auto x = static_cast<float>(roundToInt32(d.sx)), y = static_cast<float>(roundToInt32(d.sy));
        // The position was rounded first so that these marks of one or two pixels land on whole
        // pixels while the actor moves by fractions.
        painter.fillRect(x - 3, y - 21, 2, 1, 0xEB121684u);
        painter.fillRect(x + 1, y - 18, 1, 2, 0xEB121684u);
        painter.fillRect(x - 1, y - 13, 2, 1, 0xEB121684u);
        painter.fillRect(x + 2, y - 9, 1, 1, 0xDC0E1060u);
    }
    if (d.heldSprite) painter.drawSprite(atlas, *d.heldSprite, d.sx, d.sy, 255, tint);
    // The overlay keeps its own colours even while the hurt tint is on everything else.
    if (d.overlaySprite) painter.drawSprite(atlas, *d.overlaySprite, d.sx, d.sy, 255, kWhite);
}

}  // namespace bw::scene
