/*
 * Maps the preloading counts to named fields and reads them from an XML resource. Load passes the
 * resource path to the reader, which fills a PreloadingData through these descriptions.
 */
#include "roads/loading/preloading_data.h"

#include "engine/core/log.h"
#include "leveldata/xml_reader.h"

namespace tamber {

using namespace engine;

void PreloadingBuildData::Describe(Fields<PreloadingBuildData>& fields) {
  fields.Add("buildName", &PreloadingBuildData::buildName);
  fields.Add("count", &PreloadingBuildData::count);
}

void PreloadingObstacleData::Describe(Fields<PreloadingObstacleData>& fields) {
  fields.Add("obstacleID", &PreloadingObstacleData::obstacleID);
  fields.Add("count", &PreloadingObstacleData::count);
}

void PreloadingData::Describe(Fields<PreloadingData>& fields) {
  fields.Add("buildDataList", &PreloadingData::buildDataList);
  fields.Add("obstacleDataList", &PreloadingData::obstacleDataList);
}

std::optional<PreloadingData> PreloadingData::Load(std::string_view name) {
  try {
    // The name "city" gives "PreloadingData/city". Only XmlError becomes an empty result; another
    // kind of exception goes on to the caller.
    return XMLReader<PreloadingData>::ImportXMLDataInPlayingMode("PreloadingData/" + std::string(name));
  } catch (const XmlError& error) {
    LogError(error.what());
    return std::nullopt;
  }
}

}  // namespace tamber
