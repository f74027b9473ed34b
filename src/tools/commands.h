#pragma once

#include <string>
#include <vector>

namespace tamber {

/// What the command line of tamber-tools gives a subcommand. Each takes a few of these.
struct ToolOptions {
  std::string input, output;
  /// Of an object in a piece's tree.
  std::string path;
  std::vector<float> position;
  std::string find, replacement;
  std::vector<std::string> attributes;
  float ruler = 0;
  float interval = 0;
  float speed = 200;
  /// Each counts from 0, and -1 is none.
  int chunk = -1;
  int scheme = 0;
  int maxCount = -1;
  bool steps = false;
};

/// The subcommands. Each throws std::runtime_error with one line for the user, and then has written nothing.
namespace commands {

void PrintTree(const ToolOptions& options);
void MoveInPiece(const ToolOptions& options);
void AddToPiece(const ToolOptions& options);
void DeleteFromPiece(const ToolOptions& options);
void Preview(const ToolOptions& options);
void DrawAids(const ToolOptions& options);
void BakeRoad(const ToolOptions& options);
void ReplaceModels(const ToolOptions& options);
void Rename(const ToolOptions& options);
void AddWaveClips(const ToolOptions& options);
void CalculatePreloading(const ToolOptions& options);
void ConvertSpreadsheet(const ToolOptions& options);
void WriteSampleTables(const ToolOptions& options);
void WriteTextKeys(const ToolOptions& options);
void CheckAudio(const ToolOptions& options);

}  // namespace commands
}  // namespace tamber
