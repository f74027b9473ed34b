/*
 * Looks component classes up by name or by C++ type, and carries out what a component asks for
 * itself. RegisterComponent fills the two maps, which both lookups and GetType read. Routines and
 * delayed calls are both RoutineTasks in the component's `tasks`, told apart by IsCall, so
 * stopping one kind leaves the other running. Enabling, removal and the default step methods are
 * handed on to Lifecycle.
 */
#include "engine/scene/component.h"

#include <algorithm>
#include <map>
#include <typeindex>
#include <unordered_map>

#include "engine/scene/lifecycle.h"
#include "engine/scene/registry.h"
#include "engine/scene/routine_task.h"

namespace engine {

namespace {

struct Registry {
  std::map<std::string_view, ComponentClass> byName;
  std::unordered_map<std::type_index, ComponentClass> byType;
};

// Built on first use, because registration runs from static initialisers of other .cpp files in no
// fixed order. It is not destroyed at exit.
Registry& Classes() {
  static Registry& registry = *new Registry;
  return registry;
}

// Entries equal to an empty Ref are swept out here, not when a task ends, so readers still test
// each entry as Matches does.
RoutineTask& AddTask(Component& owner, std::vector<Ref<RoutineTask>>& tasks, std::string_view name) {
  std::erase(tasks, Ref<RoutineTask>());
  return *tasks.emplace_back(RoutineTask::Start(owner, name));
}

enum class TaskKind { Routine, Call };

bool Matches(const Ref<RoutineTask>& task, TaskKind kind, std::optional<std::string_view> name) {
  return task && task->IsCall() == (kind == TaskKind::Call) && (!name || task->name == *name);
}

void StopTasks(const std::vector<Ref<RoutineTask>>& tasks, TaskKind kind,
               std::optional<std::string_view> name = {}) {
  for (const Ref<RoutineTask>& task : tasks) {
    if (Matches(task, kind, name)) task->Stop();
  }
}

}  // namespace

// Each map keeps its first entry for a key. A second class under a taken name is reported and
// yields false, and the name still finds the first class.
bool RegisterComponent(const ComponentClass& componentClass) {
  Classes().byType.emplace(*componentClass.cppType, componentClass);
  const bool isNew = Classes().byName.emplace(componentClass.name, componentClass).second;
  if (!isNew) ReportFault("two component classes are named " + std::string(componentClass.name));
  return isNew;
}

const ComponentClass* FindComponentClass(std::string_view name) {
  const auto found = Classes().byName.find(name);
  return found == Classes().byName.end() ? nullptr : &found->second;
}

const ComponentClass* FindComponentClass(const std::type_info& cppType) {
  const auto found = Classes().byType.find(cppType);
  return found == Classes().byType.end() ? nullptr : &found->second;
}

void Component::Describe(Fields<Component>&) {}

// The answer is cached, so the first call must not come from a constructor, where typeid names the
// class under construction. An unregistered class gets the plain Component field list.
const Type& Component::GetType() const {
  if (!type) {
    const ComponentClass* componentClass = FindComponentClass(typeid(*this));
    type = componentClass ? &componentClass->type() : &TypeOf<Component>();
  }
  return *type;
}

// Before the component is attached `object` is null, so only the flag is stored and no callback
// runs.
void Component::SetEnabled(bool value) {
  if (value != std::exchange(enabled, value) && object) Lifecycle::Refresh(*this);
}

void Component::Remove() { Lifecycle::DestroyLater(this, 0); }

void Component::RemoveNow() { Lifecycle::Destroy(*this); }

RoutineHandle Component::Run(Routine routine, std::string_view name) {
  if (dying || !object->IsActiveInTree()) return {};
  RoutineTask& task = AddTask(*this, tasks, name);
  task.RunRoutine(std::move(routine));
  return RoutineHandle(task);
}

void Component::StopRoutines(std::string_view name) { StopTasks(tasks, TaskKind::Routine, name); }

void Component::StopAllRoutines() { StopTasks(tasks, TaskKind::Routine); }

// Unlike Run, this needs the object alive but not active.
void Component::CallLater(float delay, std::function<void()> call, std::string_view name) {
  if (!dying && object->IsAlive()) AddTask(*this, tasks, name).ScheduleCall(delay, {}, std::move(call));
}

void Component::CallRepeating(float delay, float interval, std::function<void()> call,
                              std::string_view name) {
  if (!dying && object->IsAlive()) AddTask(*this, tasks, name).ScheduleCall(delay, interval, std::move(call));
}

void Component::CancelCalls(std::string_view name) { StopTasks(tasks, TaskKind::Call, name); }

void Component::CancelAllCalls() { StopTasks(tasks, TaskKind::Call); }

// Reaching a default body sets that pass's bit, and the next Step of the pass drops the component.
// With only Step overridden, the bits end as 1 | 4 = 5.
void Component::FixedStep() { Lifecycle::MarkUnused(*this, Lifecycle::Pass::Fixed); }

void Component::Step() { Lifecycle::MarkUnused(*this, Lifecycle::Pass::Frame); }

void Component::LateStep() { Lifecycle::MarkUnused(*this, Lifecycle::Pass::Late); }

}  // namespace engine
