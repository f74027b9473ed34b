# Script: writes RESULT, a source file with one hash for the code in each folder under BAKERS.

file(GLOB entries RELATIVE ${BAKERS} ${BAKERS}/*)
foreach(folder ${entries})
  if(IS_DIRECTORY ${BAKERS}/${folder})
    file(GLOB_RECURSE files ${BAKERS}/${folder}/*.cpp ${BAKERS}/${folder}/*.h)
    set(version "")
    foreach(file ${files})
      file(SHA256 ${file} hash)
      string(SHA256 version "${version}${hash}")
    endforeach()
    string(APPEND rows "      {\"${folder}\", \"${version}\"},\n")
  endif()
endforeach()

file(WRITE ${RESULT} "#include <map>
#include <string>

namespace tamber::bake {
std::map<std::string, std::string> BakerVersions() {
  return {
${rows}  };
}
}
")
