/*
 * Binds each field of the update list to the name under which it is read and written.
 */
#include "online/configupdate/update_info.h"

#include "engine/core/fields.h"

namespace tamber {

void UpdateItem::Describe(engine::Fields<UpdateItem>& fields) {
  fields.Add("fileName", &UpdateItem::fileName);
  fields.Add("id", &UpdateItem::id);
  fields.Add("url", &UpdateItem::url);
  fields.Add("version", &UpdateItem::version);
  // The device's progress is stored with the list, so it survives a restart. A received list may
  // carry these fields too, and Merge zeroes them for new entries.
  fields.Add("localVer", &UpdateItem::localVer);
  fields.Add("downloadVer", &UpdateItem::downloadVer);
  fields.Add("type", &UpdateItem::type);
}

void UpdeteGroup::Describe(engine::Fields<UpdeteGroup>& fields) {
  fields.Add("groupId", &UpdeteGroup::groupId);
  fields.Add("groupIds", &UpdeteGroup::groupIds);
}

void UpdateInfo::Describe(engine::Fields<UpdateInfo>& fields) {
  fields.Add("url", &UpdateInfo::url);
  fields.Add("version", &UpdateInfo::version);
  fields.Add("items", &UpdateInfo::items);
  fields.Add("groups", &UpdateInfo::groups);
}

}  // namespace tamber
