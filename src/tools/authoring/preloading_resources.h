#pragma once

#include <array>
#include <map>
#include <vector>

#include "roads/chain/map_random.h"
#include "tools/authoring/preload_piece.h"

namespace tamber {

/// A spawn pool in numbers only: how many copies of each template it had to make, and how many are free.
template <class Key>
class SimulatedPool {
 public:
  void Take(const Key& key) {
    Stock& stock = StockOf(key);
    stock.free > 0 ? --stock.free : ++stock.created;
  }
  void GiveBack(const Key& key) { ++StockOf(key).free; }
  void Refill() {
    for (auto& [_, stock] : stocks) stock.free = stock.created;
  }

  struct Stock {
    int created = 0;
    int free = 0;
  };
  std::map<Key, Stock> stocks;
  /// The templates in the order in which they were first met, which is the order of the tables.
  std::vector<Key> order;

 private:
  Stock& StockOf(const Key& key) {
    const auto [stock, isNew] = stocks.try_emplace(key);
    if (isNew) order.push_back(key);
    return stock->second;
  }
};

/// Works out how many copies of each obstacle and decoration a run can need at once, by walking every three
/// pieces that a sequencer can lay in a row, and writes the tables that the spawn pool stocks itself from.
/// It needs a MapManager in the scene, for the streaming distances.
class PreloadingResources : public engine::Component {
 public:
  static void Describe(engine::Fields<PreloadingResources>& fields);

  /// Writes "<fileName>.xml".
  void Calculate(engine::Ref<MapRandom> sequencer, const std::string& fileName);
  /// Writes "<fileName>_<k>.xml" for each scene k.
  void CalculateSteps(engine::Ref<MapRandom> sequencer, const std::string& fileName);
  /// Throws when the file cannot be written.
  void ExportXML(const std::string& name, bool isStep) const;
  void AddMapRandomInfoOneKey();

  std::vector<MapRandomInfo> mapRandomList;
  bool isPreloadAll = true;
  bool isPreloadStep = false;
  /// Caps the counts of the tables for single scenes; negative for no cap.
  int maxLoadCount = -1;
  std::string folder = "Assets/Resources/PreloadingData";

 private:
  struct Row {
    int sceneID;
    const MapContent* content;
  };
  using Triple = std::array<MapConfig, 3>;

  static void AppendRows(const MapContentArr& scene, std::vector<Row>& rows);
  static std::vector<MapConfig> Expand(const MapRandom& sequencer, const Row& row);
  void SimulateRows(const MapRandom& sequencer, const std::vector<Row>& rows);
  void SimulateWorldCup();
  void Simulate(const Triple& triple);
  const PreloadPiece* PieceOf(const MapConfig& config);
  void ClearTables();

  /// By scene, piece, obstacle scheme and decoration scheme.
  std::map<std::array<int, 4>, std::optional<PreloadPiece>> segmentDict;
  SimulatedPool<std::string> buildDict;
  SimulatedPool<int> obstacleDict;
};

}  // namespace tamber
