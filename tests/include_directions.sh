#!/usr/bin/env bash
# Fails when a file under src/ includes against the layering of the code:
# - a folder includes from its own tier and the tiers before it;
# - only app/ (and the tests) know standins/;
# - inside a tier, a header names another folder's types by forward declaration, and only .cpp files
#   include across folders.
# Each exception below is a header that the rule lets through, with the reason.
# Usage: include_directions.sh [ROOT]   (the checkout; it reads ROOT/src)
#        include_directions.sh --self-test
set -euo pipefail

# In order; a line of several folders is one tier. engine/ is first, so it includes nothing of the game.
tiers=(
  "engine"
  "foundation leveldata track"
  "roads player obstacles"
  "ui gameflow progression shop events online platform"
  "tools"
  "standins"
  "bake"
  "app"
)

# What the run includes from the menus' tier: its bridges, and the few direct calls it really makes.
run_reaches=(
  gameflow/tamber_game_inf.h  # GameInf(), the bridge to the game flow
  gameflow/tamber_ui_inf.h    # RunInf(), the bridge that the run implements
  gameflow/master.h           # the run's mode and state, which every part of the run reads
  ui/music_manager.h          # sound effects
  progression/prop_manager.h  # the props at work: magnet, double coins, shield
  progression/prop_type.h     # the kinds of prop that power-ups give
  progression/item_type.h     # the item kinds that the bridge's calls name
  progression/pets/pet_manager.h    # the pet that runs beside the runner
  progression/roles/role_manager.h  # which role runs
  events/jewel_type.h                # the event jewels that lie on the road
  events/worldcup/shoot_variants.h   # the world cup's shots, played by the runner
  events/worldcup/white_screen_ui.h  # the flash between a shot and its result
  gameflow/data_controller.h         # whether the new-year party runs, for the event's pickups
  gameflow/loading/loading_ui.h      # the loading screen, which waits for the road's pictures
)

# Headers whose types another folder's header needs whole: base classes, members held by value, and what
# inline code or a default argument names. They may be included across folders inside a tier. A scoped
# enumeration that a header only names in a signature or a member can be forward-declared instead
# (`enum class PropType;`); some of the includes of the enumerations below could go that way.
whole_types=(
  foundation/scene_singleton.h  # base class of managers
  leveldata/record.h            # base of stored records, and the track's vector types
  roads/triggers/road_trigger.h  # base class of what the runner sets off
  roads/scenery/build_group.h    # base class of roaming scenery
  roads/ground/track_info.h      # a position on the track, held by value
  roads/chain/map_manager.h      # its flags, read by the run's inline queries
  player/player_control.h        # the runner, read by the road's inline queries
  ui/iptv_panel.h                       # base class of every panel
  ui/purchase/game_helper_interface.h   # implemented by the game flow
  ui/purchase/pay_pos_custom.h          # a purchase's place, held by value
  gameflow/stored_value.h               # stored fields, held by value
  gameflow/popups/records.h             # records held by value
  gameflow/result/i_open_box.h          # implemented by the drops
  gameflow/tamber_ui_inf.h              # GAME_TYPE, named in signatures
  gameflow/ui_inf.h                     # base of the platform's empty interface
  progression/inventory/item.h          # items held by value
  progression/inventory/item_id.h       # item ids, used as defaults
  progression/item_type.h               # item kinds, named in signatures
  progression/pay_data.h                # prices held by value
  progression/prop_type.h               # prop kinds, named in inline code
  progression/row_table.h               # table rows held by value
  online/pay_reason.h                   # a purchase's reason, named in a default member
  platform/sdk_records.h                # the SDK's records, held by value
)

# check ROOT: prints each include against the rules and fails if there is one.
check() {
  local root=$1
  (cd "$root" && grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' src) |
    awk -v tiers="$(IFS=';' && echo "${tiers[*]}")" -v reaches="${run_reaches[*]}" -v whole="${whole_types[*]}" '
      BEGIN {
        n = split(tiers, lines, ";")
        for (i = 1; i <= n; ++i) { m = split(lines[i], folders, " "); for (j = 1; j <= m; ++j) tier[folders[j]] = i }
        runTier = tier["roads"]
        split(reaches, list, " "); for (i in list) reach[list[i]] = 1
        split(whole, list, " "); for (i in list) wholeType[list[i]] = 1
      }
      {
        file = $0; sub(/:.*/, "", file)
        match($0, /"[^"]*"/); header = substr($0, RSTART + 1, RLENGTH - 2)
        split(file, parts, "/"); from = parts[2]
        split(header, parts, "/"); to = parts[1]
        if (!(to in tier) || !(from in tier)) next
        where = substr($0, 1, index($0, "#") - 1)
        if (to == "standins" && from != "standins" && from != "app") {
          print where " " header ": only app/ knows standins/"; ++faults
        } else if (tier[to] > tier[from]) {
          if (tier[from] == runTier && tier[to] == runTier + 1 && header in reach) next
          print where " " header ": " to "/ comes after " from "/"; ++faults
        } else if (tier[to] == tier[from] && to != from && file ~ /\.h$/ && !(header in wholeType)) {
          print where " " header ": a header forward-declares what another folder of its tier gives"; ++faults
        }
      }
      END {
        if (faults) { print faults " include(s) against the layering" > "/dev/stderr"; exit 1 }
      }'
}

# self_test: the check passes the allowed directions and names each forbidden one.
self_test() {
  local root
  root=$(mktemp -d)
  trap 'rm -rf "$root"' RETURN
  put() { mkdir -p "$root/$(dirname "$1")" && printf '#include "%s"\n' "$2" >> "$root/$1"; }
  # Allowed.
  put src/engine/scene/a.cpp engine/core/ref.h
  put src/player/a.h engine/scene/component.h
  put src/player/a.h player/b.h
  put src/player/a.h roads/triggers/road_trigger.h
  put src/player/a.cpp roads/chain/other.h
  put src/player/a.cpp ui/music_manager.h
  put src/app/a.cpp standins/standins.h
  put src/standins/a.cpp shop/a.h
  # Forbidden, one line each.
  put src/engine/scene/b.cpp foundation/log.h
  put src/track/b.cpp roads/x.h
  put src/player/b.cpp ui/other.h
  put src/player/b.h roads/chain/other.h
  put src/shop/b.cpp standins/standins.h
  put src/bake/b.cpp standins/standins.h
  put src/tools/b.cpp app/options.h
  local out
  if out=$(check "$root" 2>&1); then
    echo "the check passed a tree with faults" >&2
    return 1
  fi
  local expected=(
    "src/engine/scene/b.cpp:1: foundation/log.h"
    "src/track/b.cpp:1: roads/x.h"
    "src/player/b.cpp:1: ui/other.h"
    "src/player/b.h:1: roads/chain/other.h"
    "src/shop/b.cpp:1: standins/standins.h"
    "src/bake/b.cpp:1: standins/standins.h"
    "src/tools/b.cpp:1: app/options.h"
    "7 include(s)"
  )
  local line
  for line in "${expected[@]}"; do
    grep -qF "$line" <<< "$out" || { echo "not reported: $line"$'\n'"$out" >&2; return 1; }
  done
  [ "$(grep -c ': ' <<< "$out")" -eq 7 ] || { echo "reported too much:"$'\n'"$out" >&2; return 1; }
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check "${1:-$(dirname "$0")/..}"
fi
