#include "shop/payment/charge_tables.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/core/fields.h"
#include "engine/io/text.h"
#include "shop/payment/pay_records.h"

namespace tamber {

using namespace engine;

void chargeConfig::Describe(Fields<chargeConfig>& fields) {
  fields.Add("chargeId", &chargeConfig::chargeId);
  fields.Add("money", &chargeConfig::money).AtLeast("0");
  fields.Add("count", &chargeConfig::count).AtLeast("0");
  fields.Add("desc", &chargeConfig::desc);
  fields.Add("validateMessage", &chargeConfig::validateMessage);
  fields.Add("isGift", &chargeConfig::isGift);
}

std::string chargeConfig::Goods() const {
  return Replace(desc, Contains(desc, "购买") ? "购买" : "解锁", "");
}

void ChargeItemTmp::Describe(Fields<ChargeItemTmp>& fields) {
  fields.Add("id", &ChargeItemTmp::id);
  fields.Add("itemId", &ChargeItemTmp::itemId);
  fields.Add("type", &ChargeItemTmp::type);
  fields.Add("tag", &ChargeItemTmp::tag);
  fields.Add("content", &ChargeItemTmp::content);
}

ChargeItem ChargeItemTmp::Parse() const {
  ChargeItem row{id, itemId, type, tag};
  for (const std::string& offer : Split(content, ',')) {
    if (offer.empty()) continue;
    const std::vector<std::string> parts = Split(offer, '_');
    const auto number = [&](size_t at) { return at < parts.size() ? ParseInt(parts[at]).value_or(0) : 0; };
    row.content.push_back({number(0), number(1), number(2)});
  }
  return row;
}

std::optional<std::string> ChargeItemTmp::Problem() const {
  for (const std::string& offer : Split(content, ',')) {
    if (offer.empty()) continue;
    const std::vector<std::string> parts = Split(offer, '_');
    const bool whole = parts.size() == 3 && std::ranges::all_of(parts, [](const std::string& part) {
                         return ParseInt(part).value_or(-1) >= 0;
                       });
    if (!whole) return fmt::format("content: \"{}\" is no item_count_charge of whole numbers from 0", offer);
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
