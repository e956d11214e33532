/*
 * Turns the visible position ids of a snake into bone transforms in three jobs that must run in
 * order. CreateSnakeSegmentsDataJob cuts the descending ids into unbroken runs and fits each run
 * to the grid of bone lengths, with loose ends kept as raw points. GenerateBonePointsJob then lays
 * a spline through each run and samples it at one bone size per step. RefreshSnakeBonesJob finds
 * the run that holds a bone index and sets the transform from its bone point, or parks the bone if
 * there is none. The jobs hand data on through shared lists that they append to, and a run knows
 * its part of each list by start index and count.
 */
#include "presentation/snake/SnakeBodyJobs.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/Transform.h"

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace brenmoor {

namespace {

// Stands for a float that has no int value; see ToIntOrSmallest.
constexpr std::int32_t kSmallestInt = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kLargestInt = std::numeric_limits<std::int32_t>::max();
// Where a bone goes that no visible stretch covers, in world space.
const glm::vec3 kParkingPosition{1000.0f, 1000.0f, 1000.0f};
const glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Casting a NaN or an out-of-range double to int is undefined in C++, so those values are caught
// first and give the smallest int.
std::int32_t ToIntOrSmallest(double value) {
    if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) return kSmallestInt;
    return static_cast<std::int32_t>(value);
}

// Lengthens `list` by `count` slots and returns the first new one: a copy loop then writes
// straight into the buffer instead of checking the room on every element.
template <typename T>
T* Extend(engine::NativeList<T>& list, int count) {
    const int start = list.Length();
    // The new slots hold no defined values until the caller writes them, and the pointer is taken
    // after the resize because growing can move the buffer.
    list.ResizeUninitialized(start + count);
    return list.GetUnsafePtr() + start;
}

// Four floats worked on at once (the compiler's vector extension: plain IEEE operations lane by
// lane, so each lane's result is the one scalar code gives). A bone's look rotation is a long
// chain of square roots and divisions: four bones' chains side by side take about the time of one.
typedef float Lanes __attribute__((vector_size(16)));
// A lane comparison gives -1 (all bits set) or 0 in each lane, which is what lets Select and the
// index arithmetic below use masks as bit patterns.
typedef std::int32_t LaneMask __attribute__((vector_size(16)));

Lanes Splat(float value) { return Lanes{value, value, value, value}; }

Lanes SquareRoot(Lanes value) {
#if defined(__SSE__)
    // The hardware square root is correctly rounded, as std::sqrt is under IEEE rules, so both
    // branches agree.
    return std::bit_cast<Lanes>(_mm_sqrt_ps(std::bit_cast<__m128>(value)));
#else
    return Lanes{std::sqrt(value[0]), std::sqrt(value[1]), std::sqrt(value[2]), std::sqrt(value[3])};
#endif
}

// `a` where the mask is set, else `b`.
Lanes Select(LaneMask mask, Lanes a, Lanes b) {
    // Works on bits, not on values, so a NaN or infinity in the side not chosen leaves no trace in
    // the result.
    return std::bit_cast<Lanes>((mask & std::bit_cast<LaneMask>(a)) | (~mask & std::bit_cast<LaneMask>(b)));
}

// Four vectors stored by coordinate: lane i of x, y and z together make vector i.
struct LaneVectors {
    Lanes x, y, z;
};

// glm's operations, in glm's order.
Lanes Dot(const LaneVectors& a, const LaneVectors& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
LaneVectors Cross(const LaneVectors& a, const LaneVectors& b) {
    return {a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y};
}
// Has no check for zero: a lane divided by zero turns into NaN or infinity, and the caller has to
// mask it out.
LaneVectors Divide(const LaneVectors& v, Lanes d) { return {v.x / d, v.y / d, v.z / d}; }

// A point in the first three lanes of a vector.
Lanes Load(const glm::vec3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
void Store(glm::vec3& to, Lanes v) { to = glm::vec3(v[0], v[1], v[2]); }

// One Barry-Goldman blend of points in lanes, its knot interval `d` (tb - ta) worked out once
// for a span; a zero interval keeps the later point, so repeated control points never divide by
// zero. Inlined: six make each spline sample, and a call costs as much as the blend.
[[gnu::always_inline]] inline Lanes BlendLanes(Lanes a, Lanes b, float ta, float tb, float d, float t) {
    // Written as a negated comparison so that a NaN interval also takes this way out. Otherwise
    // the blend is linear: with ta = 1, tb = 3 and t = 2 both points weigh 1, and dividing by 2
    // gives their midpoint.
    if (!(d > 0.0f)) return b;
    return (Splat(tb - t) * a + Splat(t - ta) * b) / Splat(d);
}

}  // namespace

std::int32_t SnakeBodyMath::FloorToInt(float value) { return ToIntOrSmallest(std::floor(static_cast<double>(value))); }
std::int32_t SnakeBodyMath::CeilToInt(float value) { return ToIntOrSmallest(std::ceil(static_cast<double>(value))); }
std::int32_t SnakeBodyMath::RoundToInt(float value) {
    return ToIntOrSmallest(std::nearbyint(static_cast<double>(value)));
}

// Flattened: glm's length, cross, matrix-to-quaternion and normalize inlined, the same operations.
[[gnu::flatten]] glm::quat SnakeBodyMath::SafeLookRotation(const glm::vec3& forward, const glm::vec3& up) {
    // Builds a right-handed frame whose z axis is the forward direction, with y as near to `up` as
    // that allows. Input that fixes no such frame gives the identity.
    float fl = glm::length(forward);
    float ul = glm::length(up);
    // The negated tests also reject NaN lengths, and isfinite rejects vectors so long that their
    // length overflows.
    if (!(fl > 0.0f) || !(ul > 0.0f) || !std::isfinite(fl) || !std::isfinite(ul))
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 z = forward / fl;
    glm::vec3 x = glm::cross(up / ul, z);
    float xl = glm::length(x);
    // Both inputs have unit length here, so xl is the sine of the angle between them; near zero,
    // forward and up are parallel and no sideways axis exists.
    if (!(xl > 1e-6f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    x /= xl;
    // Needs no normalizing, since z and x are perpendicular and of unit length.
    glm::vec3 y = glm::cross(z, x);
    return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// SafeLookRotation's steps lane by lane: every lane computes every step, and a lane whose scalar
// call would have returned early takes the identity at the end.
[[gnu::flatten]] void SnakeBodyMath::SafeLookRotations(int count, const glm::vec3* forwards, const glm::vec3* ups,
                                                       glm::quat* rotations, const glm::vec3* points, float yOffset,
                                                       glm::vec3* positions) {
    // Takes at most four vectors, as count is used directly as a lane number. `ups` and `forwards`
    // need not be normalized.
    LaneVectors f{}, u{};
    for (int i = 0; i < count; ++i) {
        f.x[i] = forwards[i].x;
        f.y[i] = forwards[i].y;
        f.z[i] = forwards[i].z;
        u.x[i] = ups[i].x;
        u.y[i] = ups[i].y;
        u.z[i] = ups[i].z;
    }
    // Lanes past count get equal forward and up vectors, so they end as the identity; their
    // results are not written out.
    for (int i = count; i < 4; ++i) f.x[i] = f.y[i] = f.z[i] = u.x[i] = u.y[i] = u.z[i] = 1.0f;
    const Lanes zero = Splat(0.0f);
    const Lanes infinity = Splat(std::numeric_limits<float>::infinity());
    const Lanes fl = SquareRoot(Dot(f, f));
    const Lanes ul = SquareRoot(Dot(u, u));
    // A comparison with NaN is false, so these four tests match the scalar early return, including
    // its isfinite checks.
    LaneMask valid = (fl > zero) & (ul > zero) & (fl < infinity) & (ul < infinity);
    const LaneVectors z = Divide(f, fl);
    LaneVectors x = Cross(Divide(u, ul), z);
    const Lanes xl = SquareRoot(Dot(x, x));
    // Lanes with parallel vectors drop out here. Their division by a tiny or zero xl still runs,
    // and what it yields stays in the lane until the final Select replaces it.
    valid &= xl > Splat(1e-6f);
    x = Divide(x, xl);
    const LaneVectors y = Cross(z, x);

    // glm's quat_cast of the matrix with columns x, y, z (m[column][row]).
    const Lanes fourX = x.x - y.y - z.z;
    const Lanes fourY = y.y - x.x - z.z;
    const Lanes fourZ = z.z - x.x - y.y;
    // Each of these four sums is four times the square of one quaternion component, minus one. The
    // largest is picked so that the later division is by a component well away from zero.
    const Lanes fourW = x.x + y.y + z.z;
    Lanes biggest = fourW;
    LaneMask index = LaneMask{0, 0, 0, 0};
    // The strict comparison keeps the earlier candidate on a tie, in the order w, x, y, z, as glm
    // does.
    LaneMask more = fourX > biggest;
    biggest = Select(more, fourX, biggest);
    // A set lane of `more` is all ones, so the AND writes the new number there, while the other
    // lanes keep the old one.
    index = (more & 1) | (~more & index);
    more = fourY > biggest;
    biggest = Select(more, fourY, biggest);
    index = (more & 2) | (~more & index);
    more = fourZ > biggest;
    biggest = Select(more, fourZ, biggest);
    index = (more & 3) | (~more & index);
    // Recovers the largest component itself. For the identity matrix fourW is 3, so value is
    // sqrt(4) * 0.5 = 1 and mult is 0.25.
    const Lanes value = SquareRoot(biggest + Splat(1.0f)) * Splat(0.5f);
    const Lanes mult = Splat(0.25f) / value;
    const Lanes a = (y.z - z.y) * mult;  // m12 - m21
    const Lanes b = (z.x - x.z) * mult;  // m20 - m02
    const Lanes c = (x.y - y.x) * mult;  // m01 - m10
    const Lanes d = (x.y + y.x) * mult;  // m01 + m10
    const Lanes e = (z.x + x.z) * mult;  // m20 + m02
    const Lanes g = (y.z + z.y) * mult;  // m12 + m21
    const LaneMask is1 = index == 1;
    const LaneMask is2 = index == 2;
    const LaneMask is3 = index == 3;
    // `index` names the component that `value` holds: 0 for w, 1 for x, 2 for y, 3 for z. The
    // other three come from the sums and differences of matrix entries, so each row must pick them
    // in the matching order.
    Lanes qw = Select(is1, a, Select(is2, b, Select(is3, c, value)));
    Lanes qx = Select(is1, value, Select(is2, d, Select(is3, e, a)));
    Lanes qy = Select(is1, d, Select(is2, value, Select(is3, g, b)));
    Lanes qz = Select(is1, e, Select(is2, g, Select(is3, value, c)));

    // glm's normalize: the identity for a length at or below zero (not for a NaN one).
    const Lanes length = SquareRoot((qw * qw + qx * qx) + (qy * qy + qz * qz));
    valid &= ~(length <= zero);
    const Lanes oneOverLength = Splat(1.0f) / length;
    qw = Select(valid, qw * oneOverLength, Splat(1.0f));
    qx = Select(valid, qx * oneOverLength, zero);
    qy = Select(valid, qy * oneOverLength, zero);
    qz = Select(valid, qz * oneOverLength, zero);
    for (int i = 0; i < count; ++i) rotations[i] = glm::quat(qw[i], qx[i], qy[i], qz[i]);
    // Callers that want rotations alone pass no points; with points given, `positions` must have
    // room for count entries too.
    if (points == nullptr) return;

    // glm's rotation of the up axis, then the point raised along it.
    const LaneVectors q{qx, qy, qz};
    const LaneVectors axis{zero, Splat(1.0f), zero};
    const LaneVectors uv = Cross(q, axis);
    const LaneVectors uuv = Cross(q, uv);
    const Lanes two = Splat(2.0f);
    // For a unit quaternion, v + 2 * (w * (q x v) + q x (q x v)) rotates v. With the identity both
    // cross products vanish, so the up axis stays (0, 1, 0) and a point is raised by yOffset
    // straight along y.
    const LaneVectors turned{axis.x + (uv.x * qw + uuv.x) * two, axis.y + (uv.y * qw + uuv.y) * two,
                             axis.z + (uv.z * qw + uuv.z) * two};
    const Lanes raise = Splat(yOffset);
    for (int i = 0; i < count; ++i)
        positions[i] = glm::vec3(points[i].x + turned.x[i] * raise[i], points[i].y + turned.y[i] * raise[i],
                                 points[i].z + turned.z[i] * raise[i]);
}

// ---------------------------------------------------------------- segment data

int CreateSnakeSegmentsDataJob::GetSnakePositionIndex(std::int32_t id) const {
    // Returns the place of `id`, or a negative number when it is absent, so callers test for >= 0.
    const int length = snakePositions.Length();
    const SnakePosition* positions = snakePositions.GetUnsafePtr();
    // The ids count down by one along the body (the head and tail positions aside): the place an
    // id would have is tried first, and taken when the id is there and nowhere beside it (equal
    // ids lie side by side), where the search finds it too.
    if (length > 0) {
        // Widened to 64 bits so that the difference of two ids cannot overflow. With ids 9, 8, 7,
        // 6 and id 7 wanted, the guess is 9 - 7 = 2.
        const std::int64_t guess = static_cast<std::int64_t>(positions[0].id) - id;
        if (guess >= 0 && guess < length) {
            const int g = static_cast<int>(guess);
            if (positions[g].id == id && (g == 0 || positions[g - 1].id != id) &&
                (g + 1 == length || positions[g + 1].id != id))
                return g;
        }
    }
    int low = 0;
    int high = length - 1;
    while (low <= high) {
        int mid = low + (high - low) / 2;
        std::int32_t midId = snakePositions[mid].id;
        if (midId == id) return mid;
        if (midId > id)
            low = mid + 1;  // ids descend: the wanted id lies further back
        else
            high = mid - 1;
    }
    // The complement of a place from 0 up is below zero, and it keeps where the id would belong.
    // Searching 9, 8, 5 for 7 ends with low = 2 and returns -3.
    return ~low;
}

void CreateSnakeSegmentsDataJob::AddModelPositions(int fromIndex, int toIndex) {
    // Both ends are inclusive, so 2 to 4 adds three positions; a reversed range adds nothing.
    if (toIndex < fromIndex) return;
    tempSegmentSnakePositions.AddRange(snakePositions.GetUnsafePtr() + fromIndex, toIndex - fromIndex + 1);
}

void CreateSnakeSegmentsDataJob::TryAppend(int startSegment) {
    SnakeSegmentData data;
    // A stretch is turned down before any point, normal or length has been added, so a rejected
    // one leaves nothing behind in the shared lists.
    if (TryInitializeSnakeSegmentData(data, startSegment)) snakeSegmentsData.Add(data);
}

void CreateSnakeSegmentsDataJob::Execute() {
    const engine::NativeSlice<Grid2DMaxRadiusObject>& visible = snakePositionsVisible;
    const int m = visible.Length();
    // Only the ids are read, many times each: straight from the slice's buffer.
    const std::byte* visibleBytes = m > 0 ? static_cast<const std::byte*>(visible.GetUnsafePtr()) : nullptr;
    // The slice may view one member of a larger record, so elements are stepped by its stride and
    // the id is copied out by bytes.
    const std::ptrdiff_t stride = visible.Stride();
    struct VisibleIds {
        const std::byte* bytes;
        std::ptrdiff_t stride;
        struct Id {
            std::int32_t id;
        };
        Id operator[](int index) const {
            Id value;
            std::memcpy(&value.id, bytes + index * stride + offsetof(Grid2DMaxRadiusObject, id), sizeof(std::int32_t));
            return value;
        }
    } v{visibleBytes, stride};
    const SnakePosition& neck = neckSnakePosition;
    const SnakePosition& tail = tailStartSnakePosition;
    int a = 0;
    int b = 0;

    // Phase 1: the body before the tail start.
    for (; a < m; ++a) {
        // Ids descend, so the first id at or below the tail's ends this phase, and phase 2 goes on
        // from the same place.
        if (v[a].id <= tail.id) break;
        // A run ends at the last visible id, before a gap, or just before the tail. With 20, 19,
        // 18, 15 visible and the tail at 10, the first run ends at 18, because 18 is not 15 + 1.
        bool runEnd = a == m - 1 || v[a].id != v[a + 1].id + 1 || v[a].id <= tail.id + 1;
        if (!runEnd) continue;
        tempSegmentSnakePositions.Clear();
        int startIndex;
        // A run that begins at or ahead of the neck is cut there: the neck takes the place of the
        // positions before it, and the model positions follow from the next lower id.
        if (v[b].id < neck.id) {
            startIndex = GetSnakePositionIndex(v[b].id);
        } else {
            tempSegmentSnakePositions.Add(neck);
            startIndex = GetSnakePositionIndex(neck.id - 1);
        }
        int endIndex = GetSnakePositionIndex(v[a].id);
        if (startIndex >= 0 && endIndex >= 0) {
            AddModelPositions(startIndex, endIndex);
            if (v[a].id == tail.id + 1) {
                int last = tempSegmentSnakePositions.Length() - 1;
                // A position's length is the distance to the next one further back. The tail start
                // lies within this last step, so the step is shortened: a length of 1.0 with
                // tail.length 0.3 leaves 0.7 up to the tail start. AddModelPositions has just put
                // that position last.
                tempSegmentSnakePositions[last].length -= tail.length;
                tempSegmentSnakePositions.Add(tail);
            }
            TryAppend(-1);
        }
        b = a + 1;
    }

    // Phase 2: the tail and whatever lies behind its start.
    b = a;
    for (; a < m; ++a) {
        bool runEnd = a == m - 1 || v[a].id != v[a + 1].id + 1;
        if (!runEnd) continue;
        tempSegmentSnakePositions.Clear();
        int startSegment = -1;
        if (v[b].id == tail.id) {
            // With next to no length left, the tail start coincides with the position of the same
            // id, and adding both would give a step of zero length.
            if (tail.length >= EPSILON) {
                tempSegmentSnakePositions.Add(tail);
                // The model position with the tail's own id follows, so the added point takes the
                // next higher id to keep the ids descending.
                tempSegmentSnakePositions[0].id = tail.id + 1;
            }
            // A run starting at the tail belongs to the last segment of the chain, so its start
            // segment needs no search.
            startSegment = bodySegmentsInfo.Length() - 1;
        }
        int endIndex = GetSnakePositionIndex(v[a].id);
        int startIndex = GetSnakePositionIndex(v[b].id);
        // If a lookup fails, at most the tail point is in the list, and
        // TryInitializeSnakeSegmentData rejects fewer than two positions.
        if (endIndex >= 1 && startIndex >= 0) AddModelPositions(startIndex, endIndex);
        TryAppend(startSegment);
        b = a + 1;
    }
}

// Fits the gathered positions to the chain: finds the body segment the stretch begins in, moves
// the start to the next bone grid point and the end back to a whole number of bones, and keeps the
// cut-off ends as raw points. Returns false for a stretch that is too short or begins behind the
// chain.
bool CreateSnakeSegmentsDataJob::TryInitializeSnakeSegmentData(SnakeSegmentData& data, int startSegment) {
    const engine::NativeList<SnakePosition>& q = tempSegmentSnakePositions;
    const int n = q.Length();
    const SnakePosition& neck = neckSnakePosition;
    if (n < 2 || q[0].distanceTravelled - q[n - 1].distanceTravelled < EPSILON) return false;

    data.rawStartLength = neck.distanceTravelled - q[0].distanceTravelled;
    data.rawSegmentLength = q[0].distanceTravelled - q[n - 1].distanceTravelled;

    int k = -1;
    double start = 0.0;
    if (startSegment >= 0) {
        if (startSegment >= bodySegmentsInfo.Length()) return false;
        k = startSegment;
        // With start equal to rawStartLength the remainder r is zero, so the bone grid of the tail
        // begins exactly at the stretch's first point.
        start = data.rawStartLength;
    } else {
        for (int j = 0; j < bodySegmentsInfo.Length(); ++j) {
            double len = static_cast<double>(bodySegmentsInfo[j].boneCount) * boneSizeScaled +
                         bodySegmentsInfo[j].additionalLength;
            // Strictly greater, so a stretch starting right on a border falls into the later
            // segment. With segments 2.0 long and a start at 2.7, the second is chosen and start
            // stays 2.0.
            if (start + len > data.rawStartLength) {
                k = j;
                break;
            }
            start += len;
        }
        if (k < 0) return false;
    }
    data.startBodySegmentIndex = k;

    float r = static_cast<float>(data.rawStartLength - start);
    if (r < EPSILON) r = 0.0f;
    // Counts bone steps from the segment's start to the first grid point not before the stretch.
    // With r = 0.7 and bones of 0.5, m is 2, gridOffset 1.0 and startBoneIndex 1.
    std::int32_t m = SnakeBodyMath::CeilToInt(r / boneSizeScaled);
    data.startBoneIndex = m - 1 > 0 ? m - 1 : 0;
    float gridOffset = static_cast<float>(m) * boneSizeScaled;

    bool interpolateStart = false;
    SnakePosition first = q[0];
    // The stretch starts between two grid points, so its true first point is kept apart and
    // `first` is interpolated later. In the case above the gap is 2.0 + 1.0 - 2.7 = 0.3.
    if (start + gridOffset - data.rawStartLength >= EPSILON) {
        data.hasRawStartPoint = 1;
        data.rawStartPoint = q[0].position;
        data.rawStartNormal = q[0].surfaceNormal;
        interpolateStart = true;
    }

    const int pointsStart = points.Length();
    const int normalsStart = normals.Length();
    const int lengthsStart = lengths.Length();
    // Stores where this stretch's entries lie in the shared lists. It has to run after the last
    // Add on each successful way out, since the counts come from the current list lengths.
    auto record = [&]() {
        data.SetPoints(pointsStart, points.Length() - pointsStart);
        data.SetNormals(normalsStart, normals.Length() - normalsStart);
        data.SetLengths(lengthsStart, lengths.Length() - lengthsStart);
    };

    int i = -1;
    // Measured from the start of the body segment, like gridOffset, so it begins at r and not at
    // zero.
    float reach = r;
    for (int j = 0; j <= n - 2; ++j) {
        reach += q[j].length;
        if (reach >= gridOffset) {
            i = j;
            break;
        }
    }
    // The stretch ends before it reaches a grid point; it gets no spline points, only raw ones.
    if (i < 0) {
        data.hasRawEndPoint = 1;
        data.rawEndPoint = q[n - 1].position;
        data.rawEndNormal = q[n - 1].surfaceNormal;
        record();
        return true;
    }
    if (interpolateStart) {
        float before = reach - q[i].length;
        // The new point lies gridOffset - before behind q[i]. With r = 0.7, gridOffset 1.0 and a
        // step of 1.0, that is 0.3 of the step, and the weight passed is 0.7 because q[i + 1]
        // comes first.
        first = SnakePosition::LerpNewPosition(q[i].id, q[i + 1], q[i], 1.0f - (gridOffset - before) / q[i].length);
    }

    const float total = first.distanceTravelled - q[n - 1].distanceTravelled;
    const std::int32_t whole = SnakeBodyMath::FloorToInt(total / boneSizeScaled);
    points.Add(first.position);
    normals.Add(first.surfaceNormal);
    lengths.Add(first.length);

    // Less than one bone fits, so the stretch has a single grid point, plus a raw end if anything
    // measurable is left.
    if (whole < 1) {
        if (first.id >= 1 && total >= EPSILON) {
            data.hasRawEndPoint = 1;
            data.rawEndPoint = q[n - 1].position;
            data.rawEndNormal = q[n - 1].surfaceNormal;
        }
        record();
        return true;
    }

    float segLen = static_cast<float>(whole) * boneSizeScaled;
    SnakePosition end;
    int endIndex = n - 1;
    // Within EPSILON of a whole number of bones the real last point serves as the end, which
    // avoids a tiny leftover step.
    if (total - segLen < EPSILON) {
        end = q[n - 1];
        segLen = total;
    } else {
        float v = total;
        // Steps back from the end until segLen falls within the step before endIndex; v is the
        // distance from `first` to q[endIndex]. With bones of 0.5, a total of 2.3 and last steps
        // of 0.5 and 0.2, segLen is 2.0, v stops at 2.1, and the end lies 0.1 / 0.5 = 0.2 of the
        // way towards the previous position.
        while (endIndex > i && v - q[endIndex - 1].length > segLen) {
            v -= q[endIndex - 1].length;
            --endIndex;
        }
        const SnakePosition& prev = endIndex == i ? first : q[endIndex - 1];
        end = SnakePosition::LerpNewPosition(q[endIndex].id, q[endIndex], prev, (v - segLen) / prev.length);
    }
    data.segmentLength = segLen;
    // The positions strictly between `first` and `end`, from i + 1 to endIndex - 1.
    if (const int middle = endIndex - 1 - i; middle > 0) {
        glm::vec3* p = Extend(points, middle);
        glm::vec3* nm = Extend(normals, middle);
        float* len = Extend(lengths, middle);
        const SnakePosition* from = q.GetUnsafePtr() + i + 1;
        for (int j = 0; j < middle; ++j) {
            p[j] = from[j].position;
            nm[j] = from[j].surfaceNormal;
            len[j] = from[j].length;
        }
    }
    // No length goes with the end point, so there is one length fewer than points: one for each
    // spline span.
    points.Add(end.position);
    normals.Add(end.surfaceNormal);
    if (end.distanceTravelled - q[n - 1].distanceTravelled >= EPSILON) {
        data.hasRawEndPoint = 1;
        data.rawEndPoint = q[n - 1].position;
        data.rawEndNormal = q[n - 1].surfaceNormal;
    }
    record();
    return true;
}

// ---------------------------------------------------------------- bone points

float GenerateBonePointsJob::GetSum(const float* values, int count) {
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) sum += values[i];
    return sum;
}

float GenerateBonePointsJob::GetT(const glm::vec3& a, const glm::vec3& b) {
    // The distance raised to ALPHA = 0.5: its square root.
    static_assert(ALPHA == 0.5f);
    return std::sqrt(glm::length(b - a));
}

// Picks the point ahead of a stretch, which shapes the start of its spline and gives its first
// bone something to look at. The first stretch takes the head position.
glm::vec3 GenerateBonePointsJob::GetStartSplineControlPoint(int dataIndex) const {
    const SnakeSegmentData& data = snakeSegmentsData[dataIndex];
    if (dataIndex == 0) return headPosition;
    const SnakeSegmentData& previous = snakeSegmentsData[dataIndex - 1];
    const glm::vec3* pts = snakeSegmentsPoints.GetUnsafePtr() + data.pointsIndex;
    glm::vec3 firstPoint = data.HasRawStartPoint() ? data.rawStartPoint
                           : data.pointsCount > 0  ? pts[0]
                                                   : glm::vec3(0.0f);
    // Relies on Execute handling stretches in order and storing each one back, so the previous
    // stretch's bone points are complete by now.
    if (previous.bonePointsCount > 0) {
        glm::vec3 last = bonePoints[previous.bonePointsIndex + previous.bonePointsCount - 1];
        float gap = glm::length(firstPoint - last);
        if (gap < 0.1f) {
            // The last bone point practically is the first point here, so it would give no
            // direction; the one before it is used instead.
            if (gap < SMALLER_EPSILON && previous.bonePointsCount >= 2)
                return bonePoints[previous.bonePointsIndex + previous.bonePointsCount - 2];
            return last;
        }
    }
    if (data.pointsCount < 2 && !(data.HasRawStartPoint() && data.pointsCount >= 1)) return glm::vec3(0.0f);
    glm::vec3 next = data.HasRawStartPoint() ? pts[0] : pts[1];
    // Mirrors the next point through the first: with the first at x = 2 and the next at x = 3, the
    // result is at x = 1, and the curve starts out straight.
    return firstPoint + (firstPoint - next);
}

[[gnu::flatten]] void GenerateBonePointsJob::GetSplinePoints(int count, const float* segmentLengths, int lengthCount) {
    const glm::vec3* c = splineControlPoints.GetUnsafePtr();
    const glm::vec3* cn = splineControlPointNormals.GetUnsafePtr();
    const int controlCount = splineControlPoints.Length();
    const float total = GetSum(segmentLengths, lengthCount);
    // For a count of zero this is not a usable number, but the span loop is then not entered and
    // only the last point is written.
    const float step = total / static_cast<float>(count);
    // A span needs a control point on either side of it, so n points plus the two outer ones give
    // n - 1 spans.
    const int spans = controlCount - 3;
    float v = 0.0f;
    float e = lengthCount > 0 ? segmentLengths[0] : 0.0f;
    float s = 0.0f;
    int made = 0;
    // Each span's knot intervals are the next span's first two: computed once.
    float d01 = spans > 0 ? GetT(c[0], c[1]) : 0.0f;
    float d12 = spans > 0 ? GetT(c[1], c[2]) : 0.0f;
    // At most `count` samples and the last point: room made once, written straight.
    const int pointBase = bonePoints.Length();
    const int normalBase = boneNormals.Length();
    glm::vec3* outPoints = Extend(bonePoints, count + 1);
    glm::vec3* outNormals = Extend(boneNormals, count + 1);
    // The spans past the last sample are not walked.
    for (int j = 0; j < spans && made < count; ++j) {
        const glm::vec3& p0 = c[j];
        const glm::vec3& p1 = c[j + 1];
        const glm::vec3& p2 = c[j + 2];
        const glm::vec3& p3 = c[j + 3];
        const float d23 = GetT(p2, p3);
        const float t0 = 0.0f;
        const float t1 = t0 + d01;
        const float t2 = t1 + d12;
        const float t3 = t2 + d23;
        // Shifted before the sample test, because a span too short to hold a sample must still
        // hand its intervals on to the next.
        d01 = d12;
        d12 = d23;
        if (s < e) {
            // A sample is Blend six times over (a point in lanes, its three coordinates divided at
            // once), with the span's knot intervals and normal step worked out once.
            const Lanes l0 = Load(p0), l1 = Load(p1), l2 = Load(p2), l3 = Load(p3);
            const float d10 = t1 - t0, d21 = t2 - t1, d32 = t3 - t2, d20 = t2 - t0, d31 = t3 - t1;
            const Lanes n1 = Load(cn[j + 1]);
            const Lanes normalStep = Load(cn[j + 2]) - n1;
            // s is not below v here, and s < e, so the divisor is above zero.
            const float du = step / (e - v);
            float u = (s - v) / (e - v);
            for (;;) {
                const float t = t1 + d21 * u;
                const Lanes a1 = BlendLanes(l0, l1, t0, t1, d10, t);
                const Lanes a2 = BlendLanes(l1, l2, t1, t2, d21, t);
                const Lanes a3 = BlendLanes(l2, l3, t2, t3, d32, t);
                const Lanes b1 = BlendLanes(a1, a2, t0, t2, d20, t);
                const Lanes b2 = BlendLanes(a2, a3, t1, t3, d31, t);
                Store(outPoints[made], BlendLanes(b1, b2, t1, t2, d21, t));
                // The blended normal is not brought back to unit length; the look rotation divides
                // by the length of `up` later.
                Store(outNormals[made], n1 + normalStep * Splat(u));
                ++made;
                s += step;
                if (s >= e || made >= count) break;
                u += du;
            }
        }
        v = e;
        // Once the lengths run out, the span is empty (e equals v), so it takes no sample.
        e = j + 1 < lengthCount ? v + segmentLengths[j + 1] : v;
    }
    // The last but one control point is the stretch's real end, copied and not sampled, so
    // rounding in s cannot move it.
    outPoints[made] = c[controlCount - 2];
    outNormals[made] = cn[controlCount - 2];
    // The running sum in s can reach the end a sample early, so the lists are cut back to what was
    // written.
    bonePoints.ResizeUninitialized(pointBase + made + 1);
    boneNormals.ResizeUninitialized(normalBase + made + 1);
}

void GenerateBonePointsJob::Execute() {
    const int dataCount = snakeSegmentsData.Length();
    for (int d = 0; d < dataCount; ++d) {
        // A working copy; it must be stored back before the next round, which reads this stretch's
        // bone points through GetStartSplineControlPoint.
        SnakeSegmentData data = snakeSegmentsData[d];
        const glm::vec3* pts = snakeSegmentsPoints.GetUnsafePtr() + data.pointsIndex;
        const glm::vec3* nrm = snakeSegmentsNormals.GetUnsafePtr() + data.normalsIndex;
        const float* lens = snakeSegmentsLengths.GetUnsafePtr() + data.lengthsIndex;
        const int pointStart = bonePoints.Length();
        const int normalStart = boneNormals.Length();

        glm::vec3 c0 = GetStartSplineControlPoint(d);
        // The first bone of the stretch has no bone point ahead of it, so GatherPlacement turns it
        // towards this point.
        data.startDirectionPoint = c0;
        if (data.HasRawStartPoint()) {
            bonePoints.Add(data.rawStartPoint);
            boneNormals.Add(data.rawStartNormal);
        }
        if (data.pointsCount >= 2) {
            // The stretch's points between a start and an end control point.
            const int n = data.pointsCount;
            splineControlPoints.Clear();
            splineControlPointNormals.Clear();
            glm::vec3* cp = Extend(splineControlPoints, n + 2);
            glm::vec3* cpn = Extend(splineControlPointNormals, n + 2);
            cp[0] = c0;
            // The normals of the two outer control points only fill their places: sampling reads
            // those from index 1 to n.
            cpn[0] = kUp;
            for (int i = 0; i < n; ++i) {
                cp[i + 1] = pts[i];
                cpn[i + 1] = i < data.normalsCount ? nrm[i] : kUp;
            }
            const glm::vec3& pn = pts[n - 1];
            const glm::vec3& pm = pts[n - 2];
            // The control point behind the end is the last step carried on in a straight line.
            cp[n + 1] = pn + (pn - pm);
            cpn[n + 1] = kUp;
            // segmentLength is a whole number of bones within EPSILON, so rounding rather than
            // flooring keeps 1.9999 / 0.5 at 4 and not 3.
            std::int32_t count = SnakeBodyMath::RoundToInt(data.segmentLength / boneSizeScaled);
            if (count < 0) count = 0;
            GetSplinePoints(count, lens, data.lengthsCount);
        } else if (data.pointsCount == 1) {
            bonePoints.Add(pts[0]);
            boneNormals.Add(data.normalsCount > 0 ? nrm[0] : kUp);
        }
        if (data.HasRawEndPoint()) {
            bonePoints.Add(data.rawEndPoint);
            boneNormals.Add(data.rawEndNormal);
        }
        data.SetBonePoints(pointStart, bonePoints.Length() - pointStart);
        data.SetBoneNormals(normalStart, boneNormals.Length() - normalStart);
        snakeSegmentsData[d] = data;
    }
    for (int d = 0; d < dataCount; ++d) snakeSegmentsData[d].DetermineSnakeBoneIndexes(bodySegmentsInfo);
}

// ---------------------------------------------------------------- bones

int RefreshSnakeBonesJob::FindSnakeSegmentDataIndex(std::int32_t boneIndex) const {
    // The end index is exclusive. A result of -1 means that no stretch covers the bone, and the
    // bone is then parked.
    for (int i = 0; i < snakeSegmentsData.Length(); ++i) {
        const SnakeSegmentData& d = snakeSegmentsData[i];
        if (d.snakeStartBoneIndex <= boneIndex && boneIndex < d.snakeEndBoneIndex) return i;
    }
    return -1;
}

// Counts how many body segments past the stretch's start segment the bone lies, starting the walk
// at c. With first bones 0, 4 and 8 and k = 0, bone 5 gives 1. The walk halts at the last segment,
// which keeps the look at the next entry inside the list.
int RefreshSnakeBonesJob::FindBodySegmentIndexFrom(const SnakeSegmentData& data, std::int32_t boneIndex,
                                                   int c) const {
    const int infoCount = bodySegmentsInfo.Length();
    const SnakeBodySegmentInfo* infos = bodySegmentsInfo.GetUnsafePtr();
    const int k = data.startBodySegmentIndex;
    while (k + c < infoCount - 1 && !(infos[k + c].boneIndex <= boneIndex && boneIndex < infos[k + c + 1].boneIndex))
        ++c;
    return c;
}

int RefreshSnakeBonesJob::FindBodySegmentIndex(const SnakeSegmentData& data, std::int32_t boneIndex) const {
    return FindBodySegmentIndexFrom(data, boneIndex, 0);
}

std::int32_t RefreshSnakeBonesJob::BoneIndex(int index) const {
    std::int64_t wide = static_cast<std::int64_t>(index) + indexOffset;
    // The largest int cannot lie below an exclusive end index, so a bone past maxIndex matches no
    // stretch.
    return wide > maxIndex ? kLargestInt : static_cast<std::int32_t>(wide);
}

void RefreshSnakeBonesJob::GatherPlacement(const SnakeSegmentData& data, std::int32_t bi, int c, glm::vec3& point,
                                           glm::vec3& forward, glm::vec3& up) const {
    // Subtracting c makes neighbouring segments share a point: with both offsets zero and a
    // segment starting at bone 4, bone 3 gives 3 - 0 and bone 4 gives 4 - 1, so the two meet
    // without a gap.
    std::int64_t p = static_cast<std::int64_t>(bi) - data.snakeStartBoneIndex - data.startBoneIndex - c;
    // Bones beyond the visible points gather on the last or first one. The stretch must have at
    // least one bone point, which both callers' paths check beforehand.
    if (p > data.bonePointsCount - 1) p = data.bonePointsCount - 1;
    if (p < 0) p = 0;
    const int pi = static_cast<int>(p);
    const glm::vec3* points = bonePoints.GetUnsafePtr() + data.bonePointsIndex;
    point = points[pi];
    // Bone points run from front to back, so a bone faces the point before it.
    const glm::vec3 lookAt = pi == 0 ? data.startDirectionPoint : points[pi - 1];
    forward = lookAt - point;
    up = pi < data.boneNormalsCount ? boneNormals.GetUnsafePtr()[data.boneNormalsIndex + pi] : kUp;
}

void RefreshSnakeBonesJob::Place(const SnakeSegmentData& data, std::int32_t bi, int c, glm::vec3& position,
                                 glm::quat& rotation) const {
    glm::vec3 point, forward, up;
    GatherPlacement(data, bi, c, point, forward, up);
    rotation = SnakeBodyMath::SafeLookRotation(forward, up);
    // The offset follows the bone's own up axis, not the world's, so a tilted bone is raised along
    // its tilt.
    position = point + (rotation * kUp) * yOffset;
}

// Returns false and leaves the outputs unset when no stretch covers the bone or the stretch has no
// bone points.
bool RefreshSnakeBonesJob::ComputePlacement(int index, glm::vec3& position, glm::quat& rotation) const {
    const std::int32_t bi = BoneIndex(index);
    int dataIndex = FindSnakeSegmentDataIndex(bi);
    if (dataIndex < 0) return false;
    const SnakeSegmentData& data = snakeSegmentsData[dataIndex];
    if (data.bonePointsCount <= 0) return false;
    Place(data, bi, FindBodySegmentIndex(data, bi), position, rotation);
    return true;
}

void RefreshSnakeBonesJob::Execute(int index, engine::Transform& transform) const {
    glm::vec3 position;
    glm::quat rotation;
    if (!ComputePlacement(index, position, rotation)) {
        transform.SetPosition(kParkingPosition);
        return;
    }
    transform.SetPositionAndRotation(position, rotation);
}

[[gnu::flatten]] void RefreshSnakeBonesJob::ExecuteRange(int first, int last,
                                                         engine::Transform* const* transforms) const {
    // Bone indices only grow along the range. Once a bone at or after its stretch's start
    // segment's first bone has walked past segments k .. k+c-1, it lies at or after each of their
    // ends, and so does every later bone: the next bone of the same stretch resumes at c.
    const int infoCount = bodySegmentsInfo.Length();
    const SnakeBodySegmentInfo* infos = bodySegmentsInfo.GetUnsafePtr();
    int previousData = -1;
    int previousC = 0;
    // The parking place in a parent's space, worked out once for the parked bones of one parent
    // (a pooled segment's bones lie side by side); the parents stay still while the job runs.
    const engine::Transform* parkingParent = nullptr;
    glm::vec3 parkingLocal = kParkingPosition;
    // The placed bones go in fours, their rotations worked out side by side.
    engine::Transform* pending[4];
    glm::vec3 points[4], forwards[4], ups[4], positions[4];
    glm::quat rotations[4];
    int pendingCount = 0;
    auto placePending = [&]() {
        // Also handles a last group of fewer than four, as only the first pendingCount lanes are
        // read and written.
        SnakeBodyMath::SafeLookRotations(pendingCount, forwards, ups, rotations, points, yOffset, positions);
        for (int i = 0; i < pendingCount; ++i) pending[i]->SetPositionAndRotation(positions[i], rotations[i]);
        pendingCount = 0;
    };
    for (int index = first; index < last; ++index) {
        engine::Transform* transform = transforms[index];
        if (transform == nullptr) continue;
        const std::int32_t bi = BoneIndex(index);
        const int dataIndex = FindSnakeSegmentDataIndex(bi);
        const SnakeSegmentData* data = dataIndex >= 0 ? &snakeSegmentsData.GetUnsafePtr()[dataIndex] : nullptr;
        if (data == nullptr || data->bonePointsCount <= 0) {
            previousData = -1;
            const engine::Transform* parent = transform->parent();
            if (parent == nullptr) {
                // Without a parent, local space is world space.
                transform->SetLocalPosition(kParkingPosition);
                continue;
            }
            if (parent != parkingParent) {
                parkingParent = parent;
                parkingLocal = parent->InverseTransformPoint(kParkingPosition);
            }
            transform->SetLocalPosition(parkingLocal);
            continue;
        }
        const int k = data->startBodySegmentIndex;
        const int c = FindBodySegmentIndexFrom(*data, bi, dataIndex == previousData ? previousC : 0);
        // A bone ahead of segment k's first bone fails every range test and walks to the last
        // segment; its c says nothing about later bones, so it must not be carried on.
        const bool resumable = k >= 0 && k < infoCount && infos[k].boneIndex <= bi;
        previousData = resumable ? dataIndex : -1;
        previousC = c;
        // Copies the inputs into the next free slot, so the stretch itself is not needed when the
        // group is placed.
        GatherPlacement(*data, bi, c, points[pendingCount], forwards[pendingCount], ups[pendingCount]);
        pending[pendingCount] = transform;
        if (++pendingCount == 4) placePending();
    }
    // Places the one to three bones left over when the range does not end on a full group.
    if (pendingCount > 0) placePending();
}

}  // namespace brenmoor
