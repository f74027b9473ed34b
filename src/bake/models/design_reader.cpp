/*
 * Turns authored shape documents into the bodies, decals, finishes and nodes of a Design. Shape
 * lists are walked depth first; an entry is unrolled into its mirror images and copies, and a
 * Context passed by value carries down what nested shapes inherit, so what one entry sets does not
 * reach its siblings. An entry adds its own solid or decal, then its nested shapes and the part it
 * uses, and last hands its cuts and paints to the bodies made since it began. A solid goes to a
 * cut or paint list, to an open blend or to a body of its own, tested in that order.
 */
#include "bake/models/design_reader.h"

#include <fmt/core.h>

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <sstream>

#include "bake/models/shape_reader.h"

namespace tamber::bake {
namespace {

using engine::Document;

// Limits both the nesting of entries and the length of a chain of extends.
constexpr int kMaxDepth = 40;
constexpr int kMaxCopies = 1000;
constexpr size_t kMaxEntries = 20000;
// Fields that an entry keeps for itself. Beside "use", a field outside this list sets a variable
// of the part, so a part's variable with one of these names cannot be set that way.
constexpr std::string_view kFields[] = {"at",     "on",    "rot",  "scale", "mirror", "repeat", "ring",
                                        "step",   "turn",  "each", "if",    "vars",   "c",      "fade",
                                        "alpha",  "glow",  "flat", "rough", "detail", "bone",   "node",
                                        "shapes", "blend", "cut",  "paint", "use"};

mat4 Moved(vec3 offset) { return glm::translate(mat4(1), offset); }
mat4 Turned(vec3 degrees) { return glm::mat4_cast(FromEuler(degrees)); }

/// What a shape inherits from the groups around it.
struct Context {
  mat4 transform{1};
  bool otherSide = false;  ///< Mirrored in x, which swaps left and right in names.
  std::optional<vec4> colour;
  std::optional<vec4> fade;
  float alpha = 1;
  bool glow = false;
  std::optional<bool> faceted;
  float roughness = 0;
  float detail = 1;
  float blend = 0;
  std::vector<int> bones{0};
  // 0 stands for no node, in which case a new node hangs from the first bone.
  int node = 0;
  // Picks from a list of colours. An entry without repeats keeps the number of the group around
  // it.
  int copy = 0;
  int depth = 0;
  std::vector<Solid>* collector = nullptr;  ///< Takes the solids of a cut or paint list.
  Body* melt = nullptr;                     ///< Takes the solids of a blend.
};

class DesignReader {
 public:
  DesignReader(const PartFinder& findPart, Design& design) : findPart(findPart), design(design) {}

  void ReadLineage(const Lineage& lineage, const Scope& scope, const Context& context) {
    for (size_t i = 0; i < lineage.size(); ++i) {
      // A definition may be a bare list of shapes, or a map that holds them under "shapes".
      const Document* shapes = lineage[i]->IsList() ? lineage[i] : lineage[i]->Find("shapes");
      if (shapes) ReadList(*shapes, Scope(scope, i), context);
    }
  }

 private:
  void ReadList(const Document& list, const Scope& scope, const Context& context) {
    if (list.IsMap()) return ReadCopies(list, scope, context);
    uint32_t index = 0;
    for (const Document& item : list.Items()) ReadCopies(item, Scope(scope, ++index), context);
  }

  /// One entry with its repeats and mirror images.
  void ReadCopies(const Document& document, const Scope& scope, Context context) {
    if (!document.IsMap()) document.Fail("expected a shape");
    ++context.depth;
    if (context.depth > kMaxDepth) document.Fail("nested too deeply; does a part use itself?");
    for (const Document& field : document.Items()) {
      const bool known = std::ranges::count(kFields, field.Key()) || IsShapeField(field.Key());
      // Beside "use" an unknown field may be a variable of the part, which ReadPart checks once it
      // has found the part.
      if (!known && !document.Find("use")) field.Fail("unknown field");
    }
    const Entry entry{document, scope};
    // Placements and mirrors are read in the outer scope, so they cannot depend on the entry's own
    // i, t or vars.
    const std::optional<std::vector<mat4>> copies = Placements(entry);
    const size_t count = copies ? copies->size() : 1;
    for (const vec3 mirror : Mirrors(entry)) {
      for (size_t i = 0; i < count; ++i) {
        // Copies that "if" then leaves out count as well, which bounds the work and not just the
        // output.
        ++entriesRead;
        if (entriesRead > kMaxEntries) document.Fail("too many shapes");
        Scope own(scope, i);
        Context inner = context;
        // The mirror lies outside the copy's placement and the entry's own "at", so the image
        // falls across the parent's origin: a shape at x = 2 also appears at x = -2.
        inner.transform = glm::scale(context.transform, mirror);
        // A mirror in x within another restores the sides, so names swap only for an odd number of
        // them.
        inner.otherSide = context.otherSide != (mirror.x < 0);
        if (copies) {
          own.Define("i", i);
          // Runs from 0 at the first copy to 1 at the last: five copies get 0, 0.25, 0.5, 0.75 and
          // 1. A lone copy gets 0, which avoids dividing by zero.
          own.Define("t", count > 1 ? static_cast<float>(i) / (count - 1) : 0);
          inner.transform *= (*copies)[i];
          inner.copy = static_cast<int>(i);
        }
        // Comes after i and t, so that the variables can be worked out from them, and before "if",
        // which can test them all.
        own.Define(document.Find("vars"));
        if (Entry{document, own}.Flag("if", true)) ReadEntry({document, own}, inner);
      }
    }
  }

  // Each axis doubles the list, the unmirrored original first: x gives two entries, xz four and
  // xyz eight. A fourth axis fails.
  static std::vector<vec3> Mirrors(const Entry& entry) {
    std::vector<vec3> mirrors{vec3(1)};
    const std::optional<Value> axes = entry.Find("mirror");
    for (const char axis : axes ? axes->Name() : "") {
      if (axis < 'x' || axis > 'z' || mirrors.size() > 4) axes->Fail("expected axes such as x or xz");
      // Loops over a copy, because push_back may move the list's storage.
      for (vec3 mirror : std::vector(mirrors)) {
        mirror[axis - 'x'] *= -1;
        mirrors.push_back(mirror);
      }
    }
    return mirrors;
  }

  // No value means that the entry does not repeat and is read once; an empty list, as from a
  // repeat of 0, means no copies at all. "each" wins over "ring", and "ring" over "repeat".
  static std::optional<std::vector<mat4>> Placements(const Entry& entry) {
    std::vector<mat4> placements;
    if (const auto each = entry.Find("each")) {
      for (const Value& place : each->Items()) placements.push_back(Moved(place.Vector()));
      return placements;
    }
    vec3 turn = entry.Vector("turn", vec3(0));
    int count = 0;
    if (const auto ring = entry.Find("ring")) {
      count = ring->Count(1, kMaxCopies);
      // For a ring, "turn" counts whole turns shared among the copies, one about y by default: six
      // copies stand 60 degrees apart, and a turn of 0.5 about y makes that 30.
      turn = (turn == vec3(0) ? vec3(0, 1, 0) : turn) * (360.0f / count);
    } else if (const auto repeat = entry.Find("repeat")) {
      count = repeat->Count(0, kMaxCopies);
    } else {
      return {};
    }
    const vec3 step = entry.Vector("step", vec3(0));
    // The turn acts before the step, so steps follow the parent's axes in a straight line. The
    // entry's "at" is applied inside both, which is what carries ring copies round a circle.
    for (float i = 0; i < count; ++i) placements.push_back(Moved(step * i) * Turned(turn * i));
    return placements;
  }

  void ReadEntry(const Entry& entry, Context context) {
    Inherit(entry, context);
    const size_t firstBody = design.bodies.size();
    Body melt{.node = context.node, .detail = context.detail, .faceted = context.faceted.value_or(false)};
    // Only the outermost blend opens a body; one nested in it just changes the fillet width. Cuts
    // and paints stay separate solids and use the width when they are applied.
    if (entry.Find("blend") && !context.melt && !context.collector) context.melt = &melt;

    ReadShape(entry, context);
    if (const Document* shapes = entry.document.Find("shapes")) ReadList(*shapes, entry.scope, context);
    if (entry.Find("use")) ReadPart(entry, context);
    if (!melt.solids.empty()) {
      design.bodies.push_back(std::move(melt));
      // The blend is now the last body of the design, and its old place has been moved from, so
      // ReadTools must reach it through the list.
      context.melt = nullptr;
    }
    ReadTools(entry, "cut", &Body::cuts, firstBody, context);
    ReadTools(entry, "paint", &Body::paints, firstBody, context);
  }

  void Inherit(const Entry& entry, Context& context) {
    const vec3 scale = entry.Vector("scale", vec3(1));
    // A flattened transform has no inverse, which placing solids and ramps needs.
    if (scale.x * scale.y * scale.z == 0) entry.Find("scale")->Fail("must not be 0");
    context.transform *= Moved(entry.Vector("at", vec3(0)) + entry.Vector("on", vec3(0))) *
                         glm::scale(Turned(entry.Vector("rot", vec3(0))), scale);
    if (const auto colours = entry.Find("c")) {
      const std::vector<Value> words = colours->Words();
      if (words.empty()) colours->Fail("expected a colour");
      // Colours repeat in turn: with three of them, copy 4 takes the second.
      context.colour = words[context.copy % words.size()].Colour();
      // A new colour drops the inherited fade, so the entry's own "fade" must be read after this.
      context.fade.reset();
    }
    if (const auto fade = entry.Find("fade")) context.fade = fade->Colour();
    if (const auto detail = entry.Find("detail")) context.detail *= detail->Positive();
    if (entry.Find("flat")) context.faceted = entry.Flag("flat", false);
    // The cube root of the volume scale turns widths into model units under uneven scaling: a
    // scale of 1, 2, 4 gives 2. It includes the entry's own scale, applied above.
    const float size = std::cbrt(std::abs(glm::determinant(mat3(context.transform))));
    if (const auto blend = entry.Find("blend")) context.blend = std::max(blend->Number(), 0.0f) * size;
    if (const auto rough = entry.Find("rough")) context.roughness = std::abs(rough->Number()) * size;
    context.alpha *= entry.Number("alpha", 1);
    context.glow = entry.Flag("glow", context.glow);
    // Bones come before the node, which may take the first of them as its parent.
    if (const auto bones = entry.Find("bone")) context.bones = ReadBones(*bones, context);
    if (const auto name = entry.Find("node")) {
      AddNode(*name, context);
    } else if (entry.Find("bone") && context.node != 0) {
      design.skeleton.Skin(context.node);
    }
  }

  std::vector<int> ReadBones(const Value& value, const Context& context) const {
    const Skeleton& skeleton = design.skeleton;
    std::vector<std::string> names{value.Name()};
    // The whole text is tried as one name first, so a bone with spaces in its name is found;
    // otherwise the words form a chain.
    if (skeleton.Find(names[0]) < 0) {
      std::istringstream words(names[0]);
      names.assign(std::istream_iterator<std::string>(words), {});
    }
    std::vector<int> bones;
    for (const std::string& name : names) {
      bones.push_back(skeleton.Find(context.otherSide ? OtherSide(name) : name));
      // Indices from BoneCount up belong to nodes that are not bones and cannot bend a solid.
      if (bones.back() < 0 || bones.back() >= skeleton.BoneCount()) {
        value.Fail(fmt::format("there is no bone \"{}\"", name));
      }
    }
    if (bones.empty()) value.Fail("expected a bone");
    return bones;
  }

  void AddNode(const Value& name, Context& context) {
    // A blend ends up as one body on one node, and cuts and paints belong to the bodies they act
    // on.
    if (context.melt || context.collector) name.Fail("a blend, cut or paint cannot hold a node");
    // The axes are rebuilt from z and y alone, at unit length, since a quaternion can hold neither
    // scale nor the mirrored x axis of a reflection.
    const vec3 forward = Unit(vec3(context.transform[2]));
    const vec3 right = Unit(glm::cross(vec3(context.transform[1]), forward));
    context.node =
        design.skeleton.AddNode({context.otherSide ? OtherSide(name.Name()) : name.Name(),
                                 context.node ? context.node : context.bones[0], context.transform[3],
                                 glm::quat_cast(mat3(right, glm::cross(forward, right), forward))});
  }

  // Equal finishes share one entry. Entries are only added at the end, so indices already given
  // out stay good. A fade without a ramp is ignored, leaving one colour throughout.
  int FinishOf(const Context& context, vec4 colour, vec4 ramp = vec4(0)) {
    const vec4 opacity(1, 1, 1, context.alpha);
    Finish finish{colour * opacity, colour * opacity, vec4(0), context.glow};
    if (context.fade && ramp != vec4(0))
      finish = {finish.colour, *context.fade * opacity, ramp, context.glow};
    std::vector<Finish>& finishes = design.finishes;
    if (std::ranges::count(finishes, finish) == 0) finishes.push_back(finish);
    return static_cast<int>(std::ranges::find(finishes, finish) - finishes.begin());
  }

  /// The plane whose value runs from 0 to 1 between two heights of a shape.
  static vec4 Ramp(const mat4& transform, float bottom, float top) {
    // Planes transform by the inverse transpose. Without a transform, bottom 1 and top 3 give 0.5
    // y - 0.5, which is 0 at y = 1 and 1 at y = 3. The floor avoids dividing by a height of zero.
    return glm::transpose(glm::inverse(transform)) * vec4(0, 1, 0, -bottom) / std::max(top - bottom, 1e-6f);
  }

  void ReadShape(const Entry& entry, const Context& context) {
    std::unique_ptr<Primitive> primitive = ReadPrimitive(
        entry, context.bones.size() > 1, [&](vec4 colour) { return FinishOf(context, colour); });
    // An entry that is neither solid nor figure is a plain group, and ReadDecal returns without
    // adding anything.
    if (!primitive) return ReadDecal(entry, context);

    const std::vector<float> taper =
        entry.Find("taper") ? entry.Find("taper")->Numbers(1, 2) : std::vector{1.0f};
    // A single number tapers x and z alike.
    Solid solid(std::move(primitive), {taper.front(), taper.back()});
    const Extent own = solid.OwnBounds();
    // Tapers and ramps divide by this height. An unmeasured shape, whose low is above its high,
    // fails here too.
    if (own.low.y >= own.high.y) entry.document.Fail("the shape has no volume");
    // "on" stands the shape on its point: one that spans y from -1 to 1 rises by 1. This shift is
    // the solid's alone and does not reach nested shapes.
    const mat4 transform = context.transform * Moved({0, entry.Find("on") ? -own.low.y : 0, 0});
    solid.bones = context.bones;
    solid.blend = context.blend;
    solid.roughness = context.roughness;
    // A tool without a colour keeps kOwnFinish, by which ReadTools can tell that a paint lacks
    // one. Other solids default to white.
    if (context.colour || !context.collector) {
      solid.finish =
          FinishOf(context, context.colour.value_or(vec4(1)), Ramp(transform, own.low.y, own.high.y));
    }
    // Comes after the roughness is set, because Place measures the surface with its vertices
    // already strayed.
    solid.Place(transform);

    if (context.collector) return context.collector->push_back(std::move(solid));
    if (context.melt) return context.melt->solids.push_back(std::move(solid));
    constexpr int kFewSides = 6;
    // An explicit "flat" decides. Otherwise six sides or fewer are faceted, and a shape that gives
    // no sides counts as smooth.
    const bool faceted = context.faceted.value_or(entry.Number("sides", kFewSides + 1) <= kFewSides);
    design.bodies.push_back({{std::move(solid)}, {}, {}, context.node, context.detail, faceted});
  }

  void ReadDecal(const Entry& entry, const Context& context) {
    const std::optional<Outline> figure = ReadFigure(entry);
    if (!figure) return;
    if (context.collector) entry.document.Fail("a figure needs a \"depth\" to cut or paint");
    Extent own;
    for (const OutlinePoint& point : (*figure)(0.01f)) own.Include(vec3(point.at, 0));
    const vec4 ramp = Ramp(context.transform, own.low.y, own.high.y);
    Decal decal{*figure, context.transform, FinishOf(context, context.colour.value_or(vec4(1)), ramp),
                context.node, context.detail};
    if (const auto reach = entry.Find("reach")) decal.reach = reach->Positive();
    decal.bone = context.bones[0];
    // Counts finished bodies only; a blend still being filled is not among them.
    decal.bodiesBefore = design.bodies.size();
    // Points into the authored document, which must outlive the decal.
    decal.source = &entry.document;
    design.decals.push_back(std::move(decal));
  }

  void ReadPart(const Entry& entry, const Context& context) {
    const Value name = *entry.Find("use");
    if (name.Name() == "none") return;
    const Lineage lineage = TraceLineage(findPart(name), findPart);
    Scope scope(entry.scope, 0);
    // The most basic definition goes first, so that those extending it can replace its variables.
    for (const Document* definition : lineage) scope.Define(definition->Find("vars"));
    for (const Document& field : entry.document.Items()) {
      if (std::ranges::count(kFields, field.Key())) continue;
      if (!scope.Find(field.Key())) field.Fail(fmt::format("\"{}\" has no such variable", name.Name()));
      // The value is worked out in the user's scope, not the part's, so it can refer to a variable
      // of the same name outside.
      scope.Define(field.Key(), Value(field, entry.scope));
    }
    ReadLineage(lineage, scope, context);
  }

  /// Gives the entry's cuts or paints to the bodies that it made, or to the blend that it is part of.
  void ReadTools(const Entry& entry, std::string_view field, std::vector<Solid> Body::*list, size_t firstBody,
                 const Context& context) {
    const Document* tools = entry.document.Find(field);
    if (!tools) return;
    if (context.collector) tools->Fail("a cut or paint cannot be cut or painted");
    std::vector<Solid> solids;
    // Tools inherit placement but no colour, bones, blend or roughness; those must come from the
    // tools' own entries.
    ReadList(*tools, entry.scope,
             {.transform = context.transform,
              .otherSide = context.otherSide,
              .copy = context.copy,
              .depth = context.depth,
              .collector = &solids});
    for (const Solid& tool : solids) {
      if (list == &Body::paints && tool.finish == kOwnFinish) tools->Fail("paint needs a colour");
      if (context.melt) (context.melt->*list).push_back(tool);
      for (size_t i = firstBody; i < design.bodies.size(); ++i) {
        // Every body made by this entry whose box the tool touches gets its own copy, so one cut
        // can pass through several.
        if (design.bodies[i].Bounds().Overlaps(tool.Bounds())) (design.bodies[i].*list).push_back(tool);
      }
    }
  }

  const PartFinder& findPart;
  Design& design;
  size_t entriesRead = 0;
};

}  // namespace

Lineage TraceLineage(const Document& definition, const PartFinder& findPart) {
  // The name under "extends" is read without variables, so the chain does not depend on who uses
  // the part.
  const Scope noVariables;
  Lineage lineage{&definition};
  while (const Document* base = lineage.front()->Find("extends")) {
    // A cycle would lengthen the chain without end, so excessive length is what reveals it.
    if (lineage.size() > kMaxDepth) base->Fail("extends itself");
    lineage.insert(lineage.begin(), &findPart(Value(*base, noVariables)));
  }
  for (const Document* each : lineage) {
    if (each->IsList()) continue;
    each->AllowOnly({"extends", "vars", "shapes", "tris", "ao", "scale", "seed", "rig", "bones", "poses",
                     "clips", "portrait"});
  }
  return lineage;
}

void ReadShapes(const Lineage& lineage, const Scope& scope, float scale, const PartFinder& findPart,
                Design& design) {
  // The model's scale is the outermost transform, so blend and roughness widths grow with it.
  DesignReader(findPart, design).ReadLineage(lineage, scope, {.transform = glm::scale(mat4(1), vec3(scale))});
}

}  // namespace tamber::bake
