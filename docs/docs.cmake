# The guide's generated files, made at every build into <build>/docs/: the screen pictures
# (the key scripts of docs/pictures/ run by the headless program) and the page of the block
# kinds (tools/mkblockpage). The test Docs.GeneratedFilesAreCurrent compares them with the
# committed ones in docs/; scripts/make-docs copies them there.
add_subdirectory(tools/mkblockpage)
set(ZENK_DOCS_OUT ${CMAKE_BINARY_DIR}/docs)
file(GLOB ZENK_DOC_KEYS CONFIGURE_DEPENDS docs/pictures/*.keys)
file(GLOB ZENK_EXAMPLE_MODELS CONFIGURE_DEPENDS examples/*.ZKM)
add_custom_command(
  OUTPUT ${ZENK_DOCS_OUT}/pictures.stamp
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/doc-pictures $<TARGET_FILE:zenk> ${ZENK_DATA_OUT}
          ${ZENK_DOCS_OUT}/pictures
  COMMAND ${CMAKE_COMMAND} -E touch ${ZENK_DOCS_OUT}/pictures.stamp
  DEPENDS zenk ${ZENK_DATA_FILES} ${ZENK_DOC_KEYS} ${ZENK_EXAMPLE_MODELS}
          ${CMAKE_SOURCE_DIR}/scripts/doc-pictures
  COMMENT "Taking the guide's screen pictures"
  VERBATIM)
add_custom_command(
  OUTPUT ${ZENK_DOCS_OUT}/blocks.md
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${ZENK_DOCS_OUT}/blocks
  COMMAND mkblockpage --data ${ZENK_DATA_OUT} --out ${ZENK_DOCS_OUT}
  DEPENDS mkblockpage ${ZENK_DATA_FILES}
  COMMENT "Writing the guide's page of the block kinds"
  VERBATIM)
add_custom_target(zenk_doc_files ALL DEPENDS ${ZENK_DOCS_OUT}/pictures.stamp ${ZENK_DOCS_OUT}/blocks.md)

if(ZENK_TESTS)
  add_executable(docs_current tests/docs/docs_current.cpp)
  target_link_libraries(docs_current PRIVATE zenk_base)
  add_dependencies(docs_current zenk_doc_files)
  add_test(NAME Docs.GeneratedFilesAreCurrent
    COMMAND docs_current ${ZENK_DOCS_OUT} ${CMAKE_SOURCE_DIR}/docs)
endif()

# The front page and the guide with its pictures, read where the package puts its documents.
install(FILES README.md CONTRIBUTING.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The one picture the guide takes from the tests' golden files, where its link finds it.
install(FILES tests/golden/time_plot.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/tests/golden)
install(DIRECTORY docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
  FILES_MATCHING PATTERN "*.md" PATTERN "*.png")
