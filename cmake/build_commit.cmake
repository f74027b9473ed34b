# Writes RESULT, a source file that defines tamber::kBuildCommit from the checkout at SOURCE. The file changes
# only when the commit does, so that another build of the same commit compiles nothing again.
set(commit "(commit unknown)")
# A copy of the sources that is no checkout must not name the commit of a checkout around it.
if(EXISTS ${SOURCE}/.git)
  execute_process(
    COMMAND git -C ${SOURCE} describe --always --dirty --abbrev=12
    OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(NOT failed AND NOT described STREQUAL "")
    set(commit ${described})
  endif()
endif()
file(CONFIGURE OUTPUT ${RESULT} CONTENT
  "namespace tamber {\nextern const char* const kBuildCommit;\nconst char* const kBuildCommit = \"${commit}\";\n}\n")
