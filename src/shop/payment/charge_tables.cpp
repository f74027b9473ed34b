/*
 * Lists the fields of the charge tables and payment records, and turns the packed offer text of a
 * stored row into a ChargeItem. ContentProblem is the strict side and is attached to the content
 * field as its form check; Parse splits the text in the same way but puts 0 where a number is
 * missing or unreadable.
 */
#include "shop/payment/charge_tables.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/io/text.h"
#include "shop/payment/pay_records.h"

namespace tamber {

using namespace engine;

void chargeConfig::Describe(Fields<chargeConfig>& fields) {
  fields.Add("chargeId", &chargeConfig::chargeId).Key();
  fields.Add("money", &chargeConfig::money).AtLeast("0").Optional();
  fields.Add("count", &chargeConfig::count).AtLeast("0").Optional();
  fields.Add("desc", &chargeConfig::desc).Optional();
  fields.Add("validateMessage", &chargeConfig::validateMessage).Optional();
  fields.Add("isGift", &chargeConfig::isGift).Optional();
}

std::string chargeConfig::Goods() const {
  // Only one verb is taken out, and "购买" goes before "解锁" when both occur. A description with
  // neither keeps its text.
  return Replace(desc, Contains(desc, "购买") ? "购买" : "解锁", "");
}

void ChargeItemTmp::Describe(Fields<ChargeItemTmp>& fields) {
  fields.Add("id", &ChargeItemTmp::id).Key();
  fields.Add("itemId", &ChargeItemTmp::itemId).Optional();
  fields.Add("type", &ChargeItemTmp::type);
  fields.Add("tag", &ChargeItemTmp::tag).Optional();
  fields.Add("content", &ChargeItemTmp::content).Optional().Form(ChargeItemTmp::ContentProblem);
}

ChargeItem ChargeItemTmp::Parse() const {
  ChargeItem row{id, itemId, type, tag};
  // "1_20_15,1_70_17" becomes {1, 20, 15} and {1, 70, 17}, and "1_20" becomes {1, 20, 0}. Offers
  // keep the order of the text; nothing sorts them here, so the rising order must already be in
  // the table.
  for (const std::string& offer : Split(content, ',')) {
    if (offer.empty()) continue;
    const std::vector<std::string> parts = Split(offer, '_');
    const auto number = [&](size_t at) { return at < parts.size() ? ParseInt(parts[at]).value_or(0) : 0; };
    row.content.push_back({number(0), number(1), number(2)});
  }
  return row;
}

std::optional<std::string> ChargeItemTmp::Problem() const {
  if (const std::optional<std::string> problem = ContentProblem(content)) return "content: " + *problem;
  return std::nullopt;
}

std::optional<std::string> ChargeItemTmp::ContentProblem(std::string_view content) {
  for (const std::string& offer : Split(content, ',')) {
    // Empty pieces, as after a trailing comma, are passed over here as in Parse, so empty content
    // is valid and means no offers.
    if (offer.empty()) continue;
    const std::vector<std::string> parts = Split(offer, '_');
    // The charge may be left out of an offer, which then has none.
    const bool whole =
        (parts.size() == 2 || parts.size() == 3) &&
        std::ranges::all_of(parts, [](const std::string& part) { return ParseInt(part).value_or(-1) >= 0; });
    // "1_20" passes. "1" and "1_2_3_4" fail by their number of parts, and "1_x" fails because an
    // unreadable number counts as -1. The first bad offer ends the check.
    if (!whole) {
      return fmt::format("\"{}\" is no item_count or item_count_charge of whole numbers from 0", offer);
    }
  }
  return std::nullopt;
}

void PayItem::Describe(Fields<PayItem>& fields) {
  fields.Add("chargeId", &PayItem::chargeId);
  fields.Add("priceCount", &PayItem::priceCount);
  fields.Add("successCount", &PayItem::successCount);
  fields.Add("failedCount", &PayItem::failedCount);
}

void PayInfo::Describe(Fields<PayInfo>& fields) {
  fields.Add("curDateStr", &PayInfo::curDateStr);
  fields.Add("priceCount", &PayInfo::priceCount);
  fields.Add("curDayItems", &PayInfo::curDayItems);
}

}  // namespace tamber
