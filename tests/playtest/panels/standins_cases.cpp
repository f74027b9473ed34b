#include "playtest/panels/panel_cases.h"
#include "standins/simulated_page.h"

namespace tamber {
namespace {

const PanelCases kCases{
    {"SimulatedPage",
     [](Playtest&) {
       standins::ShowSimulatedPage({"邮箱", "暂时没有新邮件。"});
     }},
    {"SimulatedPage.advert", [](Playtest&) { standins::ShowSimulatedAdvert([](bool) {}); }},
};

}  // namespace
}  // namespace tamber
