/*
 * Turns a parsed document into a tree of dormant scene objects, in two passes. BuildTree fills in
 * parameters and goes down the nodes through BuildNode, Apply and AddChildren, making objects and
 * components at once but merely queueing component fields and late keys. Finish then reads those
 * queues, runs the registered finishers and lets go of the tree, so it must follow BuildTree. A
 * builder destroyed before that takes the half-built tree with it. Keys and finishers live in
 * process-wide registries that other modules fill at start-up.
 */
#include "engine/scene/template_builder.h"

#include <fmt/core.h>

#include <algorithm>
#include <map>

#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/template_hooks.h"
#include "engine/scene/value_reader.h"

namespace engine {

namespace {

constexpr int kMaxCopies = 5000;
/// Keys that shape the tree instead of setting something on one object.
constexpr std::string_view kStructuralKeys[] = {"params", "extends",  "with",   "without", "edit",
                                                "layer",  "children", "repeat", "each",    "scatter"};

struct TemplateKey {
  void (*apply)(SceneObject&, const Document&);
  TemplateStage stage;
};

// Made on first use and never destroyed, so static initialisers in other files can register in
// whatever order they run.
std::map<std::string, TemplateKey, std::less<>>& TemplateKeys() {
  static auto& keys = *new std::map<std::string, TemplateKey, std::less<>>;
  return keys;
}

using Finisher = void (*)(SceneObject&, const TemplateFail&);

std::vector<Finisher>& Finishers() {
  static auto& finishers = *new std::vector<Finisher>;
  return finishers;
}

const TemplateKey* FindTemplateKey(std::string_view key) {
  const auto found = TemplateKeys().find(key);
  return found == TemplateKeys().end() ? nullptr : &found->second;
}

template <class T>
T ReadOr(const Document& map, std::string_view key, T fallback) {
  const Document* entry = map.Find(key);
  return entry ? ReadValue<T>(*entry) : fallback;
}

int ReadCount(const Document& settings) {
  const int count = settings["count"].Int();
  if (count < 0 || count > kMaxCopies) settings["count"].Fail(fmt::format("must be 0 to {}", kMaxCopies));
  return count;
}

/// Descendants that shared the object's layer follow it.
void SetLayer(SceneObject& object, Layer layer) {
  // Children come first because the test needs the object's old layer. A child on another layer
  // ends the descent, so what lies under it keeps its layer even where that equals the old one.
  for (SceneObject* child : object.ChildList()) {
    if (child->layer == object.layer) SetLayer(*child, layer);
  }
  object.layer = layer;
}

// Matches the exact class: a component of a derived class is not found.
std::vector<Component*> ComponentsOfClass(const SceneObject& object, const ComponentClass& componentClass) {
  std::vector<Component*> found;
  for (const auto& component : object.ComponentList()) {
    const Component& candidate = *component;
    if (typeid(candidate) == *componentClass.cppType) found.push_back(component.get());
  }
  return found;
}

// A component class wins over an object name: if the object has components of that class, all of
// them go and no descendant is looked for. The pointers are gathered first, so removal does not
// disturb the list being walked.
void Drop(const Document& name, SceneObject& object) {
  const ComponentClass* componentClass = FindComponentClass(name.Text());
  const auto components =
      componentClass ? ComponentsOfClass(object, *componentClass) : std::vector<Component*>();
  for (Component* component : components) component->RemoveNow();
  if (!components.empty()) return;

  const Ref<SceneObject> descendant = object.FindDescendant(name.Text());
  if (!descendant) name.Fail(fmt::format("nothing is named \"{}\"", name.Text()));
  descendant->DestroyNow();
}

/// Where `extends` or `model` is a list, settles on one of its entries.
Document PickVariant(const Document& node, RandomStream& random) {
  for (const char* key : {"extends", "model"}) {
    const Document* choices = node.Find(key);
    if (!choices || !choices->IsList() || choices->Items().empty()) continue;
    return node.With(key, choices->Items()[random.Int(0, std::ssize(choices->Items()))].Text());
  }
  return node;
}

}  // namespace

bool RegisterTemplateKey(std::string_view key, void (*apply)(SceneObject&, const Document&),
                         TemplateStage stage) {
  return TemplateKeys().emplace(key, TemplateKey{apply, stage}).second;
}

bool RegisterTemplateFinisher(Finisher finish) { return Finishers().emplace_back(finish); }

TemplateBuilder::TemplateBuilder(std::string_view path) : fileName(path.substr(path.rfind('/') + 1)) {
  // The seed depends on the path alone, so building the same source again repeats its random
  // picks. For "ab" it is 97 * 131 + 98 = 12805.
  for (const unsigned char c : path) nextSeed = nextSeed * 131 + c;
}

TemplateBuilder::~TemplateBuilder() {
  if (unfinished) unfinished->DestroyNow();
}

SceneObject& TemplateBuilder::BuildTree(const Document& source, const Document* parameters) {
  const Document* declared = source.Find("params");
  const Document defaults = declared ? *declared : Document();
  if (parameters) {
    for (const Document& given : parameters->Items()) {
      if (!defaults.Find(given.Key())) given.Fail(fileName + " has no such parameter");
    }
  }
  const Document node =
      declared ? source.Substitute(parameters ? defaults.Merge(*parameters) : defaults) : source;
  rootSource = node;
  SceneObject& root = BuildNode(node, nullptr);
  if (!node.Find("name")) root.name = fileName;
  return root;
}

// Queue order decides who wins: an `edit` is queued after the children it reaches, so its fields
// are read later and override theirs.
void TemplateBuilder::Finish() {
  for (const auto& [component, fields] : unreadFields) {
    // A later `without` in an edit may have removed the component since it was queued.
    if (!component) continue;
    const Type& type = component->GetType();
    if (type.read && type.read(RecordOf(*component), fields)) continue;
    if (fields.IsList()) fields.Fail("expected a map of fields");
    for (const Document& entry : fields.Items()) {
      if (entry.Key() == "enabled") {
        component->SetEnabled(entry.Bool());
      } else {
        ReadField(&component->Object(), type, RecordOf(*component), entry);
      }
    }
  }
  for (const auto& [object, entry] : lastKeys) {
    if (object) FindTemplateKey(entry.Key())->apply(*object, entry);
  }
  const TemplateFail fail = [this](const Component& component, std::string_view problem) {
    // An inherited component that this file does not mention has no entry, and the complaint goes
    // to the root of the source instead.
    const auto entry =
        std::ranges::find_if(unreadFields, [&](const auto& read) { return read.first.Get() == &component; });
    if (entry != unreadFields.end()) entry->second.Fail(problem);
    rootSource.Fail(fmt::format("{}: {}", component.GetType().name, problem));
  };
  for (const auto finish : Finishers()) finish(*unfinished, fail);
  // Comes last, so that a throw from a field, a key or a finisher still makes the destructor
  // destroy the tree.
  unfinished = nullptr;
}

SceneObject& TemplateBuilder::BuildNode(const Document& node, SceneObject* parent) {
  const Document* base = node.Find("extends");
  SceneObject* object =
      base ? CopyOfTemplate(base->Text(), node.Find("with")) : &Lifecycle::NewDormantObject("Object");
  if (!object) base->Fail(fmt::format("there is no template \"{}\"", base->Text()));

  // Linked before its content is applied, so that a throw further down destroys it along with the
  // root, and its children can take over a layer that came from above. A copied template with a
  // layer of its own keeps it.
  if (parent) {
    Lifecycle::Link(*object, parent);
    if (object->layer == Layer::Default) SetLayer(*object, parent->layer);
  } else {
    unfinished = object;
  }
  Apply(node, *object);
  return *object;
}

// The order of steps matters. Removal comes first, so a class both dropped and given in one node
// is added afresh; the layer is set before children, who take it over; edits come after children,
// so they can reach those just built.
void TemplateBuilder::Apply(const Document& node, SceneObject& object) {
  if (!node.IsMap() && !node.IsNull()) node.Fail("expected a map");
  if (const Document* dropped = node.Find("without")) {
    for (const Document& name : dropped->Items()) Drop(name, object);
  }
  for (const Document& entry : node.Items()) {
    const TemplateKey* key = FindTemplateKey(entry.Key());
    if (key && key->stage == TemplateStage::First) key->apply(object, entry);
  }
  if (const Document* layer = node.Find("layer")) SetLayer(object, ReadValue<Layer>(*layer));
  for (const Document& entry : node.Items()) {
    const bool structural = std::ranges::find(kStructuralKeys, entry.Key()) != std::end(kStructuralKeys);
    if (!structural && !FindTemplateKey(entry.Key())) ApplyKey(entry, object);
  }
  if (const Document* children = node.Find("children")) {
    for (const Document& child : children->Items()) AddChildren(child, object);
  }
  if (const Document* edits = node.Find("edit")) {
    for (const Document& edit : edits->Items()) {
      const Ref<SceneObject> descendant = object.FindDescendant(edit.Key());
      if (!descendant) edit.Fail("nothing has this name");
      Apply(edit, *descendant);
    }
  }
  for (const Document& entry : node.Items()) {
    const TemplateKey* key = FindTemplateKey(entry.Key());
    // Children and edits have queued theirs by now, so late keys run from the inside out.
    if (key && key->stage == TemplateStage::Last) lastKeys.emplace_back(object, entry);
  }
}

void TemplateBuilder::ApplyKey(const Document& entry, SceneObject& object) {
  const std::string& key = entry.Key();
  if (key == "name") {
    object.name = entry.Text();
  } else if (key == "tag") {
    object.tag = entry.Text();
  } else if (key == "active") {
    object.SetActive(entry.Bool());
  } else if (key == "position") {
    object.SetLocalPosition(ReadValue<Vector3>(entry));
  } else if (key == "rotation") {
    object.SetLocalRotation(ReadValue<Quaternion>(entry));
  } else if (key == "scale") {
    object.SetLocalScale(ReadValue<Vector3>(entry));
  } else {
    AddComponent(entry, object);
  }
}

void TemplateBuilder::AddComponent(const Document& entry, SceneObject& object) {
  const std::string& key = entry.Key();
  const size_t hash = key.find('#');
  const ComponentClass* componentClass = FindComponentClass(key.substr(0, hash));
  if (!componentClass) entry.Fail("not a known key or component class");

  // `Canvas` and `Canvas#1` mean the first one present, `Canvas#2` the second. With one present,
  // `Canvas#2` adds another; text that is not a number gives 0, which also adds one.
  const size_t ordinal = hash == key.npos ? 1 : std::strtoul(key.c_str() + hash + 1, nullptr, 10);
  const std::vector<Component*> existing = ComponentsOfClass(object, *componentClass);
  const bool inherited = ordinal >= 1 && ordinal <= existing.size();
  unreadFields.emplace_back(inherited ? existing[ordinal - 1] : object.Add(componentClass->name), entry);
}

void TemplateBuilder::AddChildren(const Document& node, SceneObject& parent) {
  const Document* each = node.Find("each");
  // One empty document makes the loop run once when there is no `each`; an empty `each` makes no
  // children.
  const std::vector<Document> once(1);
  for (const Document& values : each ? each->Items() : once) {
    const Document substituted = each ? node.Substitute(values) : Document();
    const Document& child = each ? substituted : node;
    if (const Document* repeat = child.Find("repeat")) {
      Repeat(child, *repeat, parent);
    } else if (const Document* scatter = child.Find("scatter")) {
      Scatter(child, *scatter, parent);
    } else {
      BuildNode(child, &parent);
    }
  }
}

void TemplateBuilder::Repeat(const Document& node, const Document& settings, SceneObject& parent) {
  settings.AllowOnly({"count", "step", "first", "as"});
  const Vector3 step = ReadOr(settings, "step", Vector3::kZero);
  RandomStream random(nextSeed++);
  for (int i = 0, count = ReadCount(settings); i < count; ++i) {
    // Widened so that a large `first` plus i cannot overflow an int. With first 3 and count 2 the
    // copies see "3" and "4".
    const std::string number = std::to_string(int64_t{settings.Int("first", 0)} + i);
    const Document counter = Document().With(settings.Text("as", "i"), number);
    SceneObject& copy = BuildNode(PickVariant(node.Substitute(counter), random), &parent);
    // Adds to the node's own position: with a step of 2 along x the third copy is moved by 4,
    // whatever `first` is.
    copy.SetLocalPosition(copy.LocalPosition() + step * static_cast<float>(i));
  }
}

void TemplateBuilder::Scatter(const Document& node, const Document& settings, SceneObject& parent) {
  settings.AllowOnly({"count", "from", "to", "scale", "turn", "mirror", "seed"});
  const Vector3 from = ReadValue<Vector3>(settings["from"]);
  const Vector3 to = ReadValue<Vector3>(settings["to"]);
  const Vector2 scales = ReadOr(settings, "scale", Vector2{1, 1});
  const float turn = settings.Float("turn", 0);
  const int count = ReadCount(settings);
  RandomStream random(settings.Find("seed") ? settings["seed"].Int() : nextSeed++);

  for (const float side : {1.f, -1.f}) {
    // With z from 0 to 100 and a count of 4, copy 1 lands between 25 and 50. A count of 0 skips
    // the loop and with it the division.
    for (int i = 0; i < count; ++i) {
      SceneObject& copy = BuildNode(PickVariant(node, random), &parent);
      // One to each slice of z, which leaves neither clumps nor gaps along a road.
      const Vector3 place{side * random.Float(from.x, to.x), random.Float(from.y, to.y),
                          Lerp(from.z, to.z, (i + random.Float()) / count)};
      // A turn of 90 gives -45 to 45 degrees, and 135 to 225 on the mirrored side.
      const float yaw = random.Float(-turn / 2, turn / 2) + (side < 0 ? 180 : 0);
      copy.SetLocalPosition(copy.LocalPosition() + place);
      copy.SetLocalRotation(Quaternion::Euler(0, yaw, 0) * copy.LocalRotation());
      copy.SetLocalScale(copy.LocalScale() * random.Float(scales.x, scales.y));
    }
    if (!settings.Bool("mirror", false)) break;
  }
}

}  // namespace engine
