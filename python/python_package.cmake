# The Python package zenk: the extension module _zenk (pybind11) beside the package's Python
# files in build/python/zenk, so that PYTHONPATH=build/python imports it from the build tree.
# Built for Debian's interpreter; skipped with a message when pybind11 or the headers are
# missing, and in a sanitizer build (an instrumented module cannot be loaded into python3).
set(Python3_EXECUTABLE /usr/bin/python3 CACHE FILEPATH "the interpreter the Python package is built for")
find_package(Python3 COMPONENTS Interpreter Development.Module)
find_package(pybind11 CONFIG QUIET)
if(ZENK_SANITIZE)
  message(STATUS "zenk: sanitizer build, the Python package is not built")
  return()
elseif(NOT Python3_FOUND OR NOT pybind11_FOUND)
  message(STATUS "zenk: pybind11 or the Python headers are missing (python3-pybind11, "
                 "python3-dev), the Python package is not built")
  return()
endif()
message(STATUS "zenk: the Python package is built for ${Python3_EXECUTABLE} ${Python3_VERSION}")

# The engine and the floors under it once more as position-independent code for the module,
# with the few pieces above them that a script needs of the program: the parameter rules and
# symbols of the dialog, the message records and the ranges of the batch settings. Their
# symbols are hidden, so that the engine is compiled as tightly as in the program.
add_library(zenk_engine_pic STATIC ${ZENK_ENGINE_SOURCES} ${ZENK_MODEL_SOURCES}
  ${ZENK_PLATFORM_CORE_SOURCES} src/platform/charset.cpp
  src/editor/parameter_columns.cpp src/editor/parameter_rules.cpp src/editor/parameter_setting.cpp
  src/editor/parameter_symbols.cpp src/ui/message_line.cpp src/ui/message_records.cpp
  src/app/setting_ranges.cpp
  src/optim/search_methods.cpp src/optim/search_setup.cpp src/optim/optimization_state.cpp
  src/tfcalc/block_naming.cpp src/tfcalc/calculator_state.cpp src/tfcalc/expressions.cpp
  src/tfcalc/frequency_response.cpp src/tfcalc/polynomial.cpp)
set_target_properties(zenk_engine_pic PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_include_directories(zenk_engine_pic PUBLIC src)
target_link_libraries(zenk_engine_pic PUBLIC nlohmann_json::nlohmann_json)
target_compile_definitions(zenk_engine_pic PUBLIC ZENK_SHARE_DIR="${CMAKE_INSTALL_FULL_DATADIR}/zenk")

# The screens once more as position-independent code, for the pictures (the diagram, the time
# plot, the Bode diagram): every source of the program's core that the engine's copy above
# does not hold already, with the PNG output and the generated fonts.
get_target_property(ZENK_ENGINE_PIC_SOURCES zenk_engine_pic SOURCES)
list(TRANSFORM ZENK_ENGINE_PIC_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/ REGEX "^src/")
set(ZENK_SCREENS_PIC_SOURCES ${ZENK_CORE_SOURCES})
list(REMOVE_ITEM ZENK_SCREENS_PIC_SOURCES ${ZENK_ENGINE_PIC_SOURCES})
add_library(zenk_screens_pic STATIC ${ZENK_SCREENS_PIC_SOURCES} src/platform/png_file.cpp
  ${ZENK_GEN}/builtin_fonts.cpp ${ZENK_GEN}/message_widths.cpp)
set_target_properties(zenk_screens_pic PROPERTIES POSITION_INDEPENDENT_CODE ON
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
target_link_libraries(zenk_screens_pic PUBLIC zenk_engine_pic zenk_kinds PNG::PNG ${CMAKE_DL_LIBS})
target_compile_definitions(zenk_screens_pic PRIVATE ZENK_VERSION="${PROJECT_VERSION}"
  ZENK_MODULE_DIR="${CMAKE_INSTALL_PREFIX}/${ZENK_MODULE_DIR_REL}" ZENK_MODULE_DIR_REL="${ZENK_MODULE_DIR_REL}")

# Installed into the interpreter's dist-packages under the prefix (/usr and /usr/local are on
# Debian's sys.path); the data files are found from there as PREFIX/share/zenk.
set(ZENK_PYTHON_DIR lib/python${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}/dist-packages
    CACHE STRING "where the package zenk is installed, relative to the prefix")
file(RELATIVE_PATH ZENK_PYTHON_DATA_REL /prefix/${ZENK_PYTHON_DIR}/zenk /prefix/${CMAKE_INSTALL_DATADIR}/zenk)

set(ZENK_PYTHON_OUT ${CMAKE_BINARY_DIR}/python/zenk)
pybind11_add_module(zenk_python MODULE python/module.cpp python/engine_bridge.cpp
  python/optimize_bridge.cpp python/optimize_engine.cpp python/calculator_bridge.cpp
  python/calculator_engine.cpp python/pictures_bridge.cpp python/model_building.cpp
  python/diagram_layout.cpp)
set_target_properties(zenk_python PROPERTIES OUTPUT_NAME _zenk LIBRARY_OUTPUT_DIRECTORY ${ZENK_PYTHON_OUT})
target_link_libraries(zenk_python PRIVATE zenk_screens_pic zenk_engine_pic)
target_compile_definitions(zenk_python PRIVATE ZENK_VERSION="${PROJECT_VERSION}")
# Bound when imported: a symbol that only the screens would have given fails the import at once.
target_link_options(zenk_python PRIVATE -Wl,-z,now)
target_compile_definitions(zenk_python PRIVATE ZENK_PYTHON_DATA_REL="${ZENK_PYTHON_DATA_REL}")
add_dependencies(zenk_python zenk_data)
file(GLOB ZENK_PYTHON_FILES CONFIGURE_DEPENDS python/zenk/*.py python/zenk/*.pyi python/zenk/py.typed)
foreach(f ${ZENK_PYTHON_FILES})
  get_filename_component(name ${f} NAME)
  configure_file(${f} ${ZENK_PYTHON_OUT}/${name} COPYONLY)
endforeach()
# Debian keeps the modules of its packages in /usr/lib/python3/dist-packages: with the default
# folder, an install under a prefix that ends in /usr (the Debian package's too) goes there,
# decided when it installs; the folder depth, and so the way to the data, is the same.
set(ZENK_PYTHON_DEST ${ZENK_PYTHON_DIR}/zenk)
if(ZENK_PYTHON_DIR STREQUAL "lib/python${Python3_VERSION_MAJOR}.${Python3_VERSION_MINOR}/dist-packages")
  install(CODE "set(ZENK_PYTHON_SITE \"${ZENK_PYTHON_DIR}\")
    if(CMAKE_INSTALL_PREFIX MATCHES \"/usr$\")
      set(ZENK_PYTHON_SITE lib/python${Python3_VERSION_MAJOR}/dist-packages)
    endif()")
  set(ZENK_PYTHON_DEST "\${ZENK_PYTHON_SITE}/zenk")
endif()
install(TARGETS zenk_python LIBRARY DESTINATION ${ZENK_PYTHON_DEST})
install(FILES ${ZENK_PYTHON_FILES} DESTINATION ${ZENK_PYTHON_DEST})
set(ZENK_PYTHON_BUILT ON)
math(EXPR ZENK_PYTHON_NEXT_MINOR "${Python3_VERSION_MINOR} + 1")

# The package's tests (pytest), with the program they compare against.
execute_process(COMMAND ${Python3_EXECUTABLE} -c "import pytest, numpy"
                RESULT_VARIABLE ZENK_PYTEST_MISSING OUTPUT_QUIET ERROR_QUIET)
if(ZENK_TESTS AND ZENK_PYTEST_MISSING)
  message(STATUS "zenk: python3-pytest or python3-numpy is missing, the Python tests are not run")
elseif(ZENK_TESTS)
  add_test(NAME Python.Package
    COMMAND ${Python3_EXECUTABLE} -m pytest -q -p no:cacheprovider ${CMAKE_SOURCE_DIR}/python/tests)
  set_tests_properties(Python.Package PROPERTIES TIMEOUT 300
    ENVIRONMENT "PYTHONDONTWRITEBYTECODE=1;PYTHONPATH=${CMAKE_BINARY_DIR}/python;ZENK_BINARY=$<TARGET_FILE:zenk>;ZENK_EXAMPLES=${CMAKE_SOURCE_DIR}/examples")
endif()
