/*
 * Turns a source path into a script file in three stages: assemble the text, pack the image, write
 * the container. A stage starts only when the one before it succeeded, so the output path is not
 * touched until a complete container exists in memory.
 */
#include <fstream>
#include <sstream>

#include "host/Files.h"
#include "tools/assembler/Assembler.h"

namespace assembler {

std::vector<uint8_t> AssembleToContainer(const std::vector<uint8_t>& image, container::Format format) {
  std::vector<uint8_t> out;
  if (!container::Pack(image.data(), image.size(), format, out)) out.clear();
  return out;
}

bool AssembleFile(const std::string& sourcePath, const std::string& outputPath, container::Format format,
                  std::vector<std::string>& errors) {
  errors.clear();
  std::ifstream in(sourcePath, std::ios::binary);
  if (!in) {
    errors.push_back("cannot be read");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  const AssemblyResult result = AssembleScript(text.str());
  for (const AssemblyError& e : result.errors) errors.push_back(e.ToString());
  if (!result.Ok()) return false;
  const std::vector<uint8_t> file = AssembleToContainer(result.image, format);
  // Even an empty image packs to a 32-byte header, so an empty vector here means that packing
  // failed.
  if (file.empty()) {
    errors.push_back("the script could not be packed");
    return false;
  }
  if (!host::WriteFileAtomically(outputPath, file.data(), file.size())) {
    errors.push_back(outputPath + " could not be written");
    return false;
  }
  return true;
}

}  // namespace assembler
