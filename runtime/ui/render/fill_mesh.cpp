/*
 * Builds the geometry of a partly shown rectangle, either cut straight or swept around a pivot.
 * FillMesh picks the builder from the method and origin codes. The radial builders nest: a full
 * turn is two half turns, and a half turn is two quarters. At each level the part the sweep is in
 * comes first in the buffer, followed by the part before it as a whole quad, or by a quad of no
 * size. The outer levels find the pivot by counting back from the end, so this vertex order
 * matters.
 */
#include "runtime/ui/render/fill_mesh.h"

#include <cmath>

namespace ui {

namespace {

using engine::Rect;
using engine::Vector2;

// The negated comparison sends NaN to 0 too, since comparing NaN with 0 gives false.
float clamp01(float v) { return !(v > 0) ? 0 : v > 1 ? 1 : v; }

// Four vertices of no size at a point, with their two triangles.
void addPointQuad(VertexBuffer& vb, Vector2 p) {
    for (int i = 0; i < 4; ++i) vb.AddVertex(p);
    vb.AddQuadTriangles(-4);
}

void addWholeQuad(VertexBuffer& vb, const Rect& r) {
    vb.AddQuad(r);
    vb.AddQuadTriangles(-4);
}

}  // namespace

void FillHorizontal(VertexBuffer& vb, const Rect& r, OriginHorizontal origin, float amount) {
    const float w = r.width * clamp01(amount);
    // Filling from the right moves the left edge and keeps the right one in place: with x 10,
    // width 100 and amount 0.25, w is 25 and the quad starts at 85.
    addWholeQuad(vb, {origin == OriginHorizontal::Right ? r.x + r.width - w : r.x, r.y, w, r.height});
}

void FillVertical(VertexBuffer& vb, const Rect& r, OriginVertical origin, float amount) {
    const float h = r.height * clamp01(amount);
    addWholeQuad(vb, {r.x, origin == OriginVertical::Bottom ? r.y + r.height - h : r.y, r.width, h});
}

void FillRadial90(VertexBuffer& vb, const Rect& r, Origin90 origin, float amount, bool clockwise) {
    const float f = clamp01(amount);
    const bool left = origin == Origin90::TopLeft || origin == Origin90::BottomLeft;
    const bool top = origin == Origin90::TopLeft || origin == Origin90::TopRight;
    const Vector2 pivot{left ? r.x : r.x + r.width, top ? r.y : r.y + r.height};
    const Vector2 across{left ? 1.0f : -1.0f, 0}, down{0, top ? 1.0f : -1.0f};
    // Seen on screen (y down), a clockwise sweep from the top-left corner starts along its top edge.
    const bool startAcross = (origin == Origin90::TopLeft || origin == Origin90::BottomRight) == clockwise;
    const Vector2 ua = startAcross ? across : down, ub = startAcross ? down : across;
    const float la = startAcross ? r.width : r.height, lb = startAcross ? r.height : r.width;
    // The ray's end on the far sides, in the frame of the two edges.
    Vector2 end;
    bool onSide;  // meets the side across from the starting edge's pivot end
    // Both ends are set directly. The full quarter needs this: the float constant below lies just
    // above a right angle, where the tangent is a huge negative number, so the ray would end far
    // outside the rect.
    if (f <= 0) {
        end = {la, 0};
        onSide = true;
    } else if (f >= 1) {
        end = {0, lb};
        onSide = false;
    } else {
        // With la 200 and lb 100, amount 0.25 gives t of about 0.414 and the ray ends on the side
        // at (200, 82.8). Amount 0.5 gives t of 1, and as 200 exceeds 100 the ray ends on the far
        // edge at (100, 100).
        const float t = std::tan(f * 1.5707964f);
        onSide = la * t <= lb;
        end = onSide ? Vector2{la, la * t} : Vector2{lb / t, lb};
    }
    auto at = [&](float a, float b) { return Vector2{pivot.x + ua.x * a + ub.x * b, pivot.y + ua.y * a + ub.y * b}; };
    const int base = vb.VertexCount();
    vb.AddVertex(pivot);
    vb.AddVertex(at(la, 0));
    // While the ray ends on the side, this vertex repeats its end, so one triangle has no area and
    // the count stays at 4. Past the far corner, the corner itself is needed to fill the shape.
    vb.AddVertex(onSide ? at(end.x, end.y) : at(la, lb));
    vb.AddVertex(at(end.x, end.y));
    // Wound as the quads are, whichever way the frame is turned.
    if (ua.x * ub.y - ua.y * ub.x > 0) {
        vb.AddQuadTriangles(base);
    } else {
        // Counter-clockwise sweeps come here: their vertices run the other way round, so each
        // triangle swaps two of them.
        vb.AddTriangle(base, base + 2, base + 1);
        vb.AddTriangle(base + 2, base, base + 3);
    }
}

void FillRadial180(VertexBuffer& vb, const Rect& r, Origin180 origin, float amount, bool clockwise) {
    const float f = clamp01(amount);
    const float hw = r.width / 2, hh = r.height / 2;
    const Rect upper{r.x, r.y, r.width, hh}, lower{r.x, r.y + hh, r.width, r.height - hh};
    const Rect leftPart{r.x, r.y, hw, r.height}, rightPart{r.x + hw, r.y, r.width - hw, r.height};
    struct Piece {
        Rect quarter;
        Origin90 pivot;
    } first, second;
    // Each case lists the two quarters in sweep order, with the corner of each that lies on the
    // shared pivot. Clockwise from Left passes through the upper quarter, then the lower one.
    switch (origin) {
        case Origin180::Left:
            first = clockwise ? Piece{upper, Origin90::BottomLeft} : Piece{lower, Origin90::TopLeft};
            second = clockwise ? Piece{lower, Origin90::TopLeft} : Piece{upper, Origin90::BottomLeft};
            break;
        case Origin180::Right:
            first = clockwise ? Piece{lower, Origin90::TopRight} : Piece{upper, Origin90::BottomRight};
            second = clockwise ? Piece{upper, Origin90::BottomRight} : Piece{lower, Origin90::TopRight};
            break;
        case Origin180::Bottom:
            first = clockwise ? Piece{leftPart, Origin90::BottomRight} : Piece{rightPart, Origin90::BottomLeft};
            second = clockwise ? Piece{rightPart, Origin90::BottomLeft} : Piece{leftPart, Origin90::BottomRight};
            break;
        case Origin180::Top:
        default:
            first = clockwise ? Piece{rightPart, Origin90::TopLeft} : Piece{leftPart, Origin90::TopRight};
            second = clockwise ? Piece{leftPart, Origin90::TopRight} : Piece{rightPart, Origin90::TopLeft};
            break;
    }
    // A quarter covers half of the amount, hence the doubling: 0.75 shows the first quarter whole
    // and the second at 0.5.
    if (f <= 0.5f) {
        FillRadial90(vb, first.quarter, first.pivot, f * 2, clockwise);
        // Counting back 4 reaches the first vertex of the fan just added, which is its pivot.
        addPointQuad(vb, vb.Position(-4));
    } else {
        FillRadial90(vb, second.quarter, second.pivot, (f - 0.5f) * 2, clockwise);
        addWholeQuad(vb, first.quarter);
    }
}

void FillRadial360(VertexBuffer& vb, const Rect& r, Origin360 origin, float amount, bool clockwise) {
    const float f = clamp01(amount);
    const float hw = r.width / 2, hh = r.height / 2;
    const Rect upper{r.x, r.y, r.width, hh}, lower{r.x, r.y + hh, r.width, r.height - hh};
    const Rect leftPart{r.x, r.y, hw, r.height}, rightPart{r.x + hw, r.y, r.width - hw, r.height};
    struct Piece {
        Rect half;
        Origin180 side;
    } first, second;
    switch (origin) {
        case Origin360::Bottom:
            first = clockwise ? Piece{leftPart, Origin180::Right} : Piece{rightPart, Origin180::Left};
            second = clockwise ? Piece{rightPart, Origin180::Left} : Piece{leftPart, Origin180::Right};
            break;
        case Origin360::Left:
            first = clockwise ? Piece{upper, Origin180::Bottom} : Piece{lower, Origin180::Top};
            second = clockwise ? Piece{lower, Origin180::Top} : Piece{upper, Origin180::Bottom};
            break;
        case Origin360::Right:
            first = clockwise ? Piece{lower, Origin180::Top} : Piece{upper, Origin180::Bottom};
            second = clockwise ? Piece{upper, Origin180::Bottom} : Piece{lower, Origin180::Top};
            break;
        case Origin360::Top:
        default:
            first = clockwise ? Piece{rightPart, Origin180::Left} : Piece{leftPart, Origin180::Right};
            second = clockwise ? Piece{leftPart, Origin180::Right} : Piece{rightPart, Origin180::Left};
            break;
    }
    // Clockwise from Top at 0.625, the right half is whole and the left half gets 0.25.
    // FillRadial180 turns that into its lower quarter at 0.5, so the ray stands at 180 + 45 = 225
    // degrees.
    if (f < 0.5f) {
        FillRadial180(vb, first.half, first.side, f * 2, clockwise);
        // Both branches of FillRadial180 add their fan first, so counting back 8 reaches the fan's
        // pivot, the centre of the whole rect.
        addPointQuad(vb, vb.Position(-8));
    } else {
        FillRadial180(vb, second.half, second.side, (f - 0.5f) * 2, clockwise);
        addWholeQuad(vb, first.half);
    }
}

void FillMesh(VertexBuffer& vb, const Rect& rect, FillMethod method, int origin, float amount, bool clockwise) {
    const bool four = origin >= 0 && origin <= 3, two = origin == 0 || origin == 1;
    switch (method) {
        case FillMethod::Horizontal:
            if (two) return FillHorizontal(vb, rect, static_cast<OriginHorizontal>(origin), amount);
            break;
        case FillMethod::Vertical:
            if (two) return FillVertical(vb, rect, static_cast<OriginVertical>(origin), amount);
            break;
        case FillMethod::Radial90:
            if (four) return FillRadial90(vb, rect, static_cast<Origin90>(origin), amount, clockwise);
            break;
        case FillMethod::Radial180:
            if (four) return FillRadial180(vb, rect, static_cast<Origin180>(origin), amount, clockwise);
            break;
        case FillMethod::Radial360:
            if (four) return FillRadial360(vb, rect, static_cast<Origin360>(origin), amount, clockwise);
            break;
        case FillMethod::None:
        default:
            break;
    }
    // Reached by None, by unknown methods and by origins outside the method's range; these add 4
    // vertices, even for a half or full turn.
    addWholeQuad(vb, rect);
}

}  // namespace ui
