# The core library, shared by the program's build and the fuzz build: every
# file under src/ that is not a window, a dialog or a widget helper. It links
# Qt Core, Hunspell, Abseil's hash map, xxHash and libcrypto only. The including project sets the compiler and any
# extra flags (the fuzz build adds its sanitizers) before including this file.
get_filename_component(VERISCRIBE_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)

find_package(Qt6 REQUIRED COMPONENTS Core)
find_package(PkgConfig REQUIRED)
pkg_check_modules(HUNSPELL REQUIRED IMPORTED_TARGET hunspell)
# XXH3 gives the same bits on every processor, so a findings cache made on one
# machine is used on another.
pkg_check_modules(XXHASH REQUIRED IMPORTED_TARGET libxxhash)
# The word caches' table.
find_package(absl REQUIRED)
# SHA-256 of the pages a run wrote, at the processor's speed.
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET libcrypto)

file(GLOB_RECURSE VERISCRIBE_ALL_SOURCES CONFIGURE_DEPENDS
     ${VERISCRIBE_ROOT}/src/*.cpp ${VERISCRIBE_ROOT}/src/*.h)
list(REMOVE_ITEM VERISCRIBE_ALL_SOURCES ${VERISCRIBE_ROOT}/src/app/main.cpp)
set(VERISCRIBE_UI_SOURCES ${VERISCRIBE_ALL_SOURCES})
list(FILTER VERISCRIBE_UI_SOURCES INCLUDE REGEX "(_window|_dialog|_ui)\\.(cpp|h)$")
set(VERISCRIBE_CORE_SOURCES ${VERISCRIBE_ALL_SOURCES})
list(FILTER VERISCRIBE_CORE_SOURCES EXCLUDE REGEX "(_window|_dialog|_ui)\\.(cpp|h)$")

add_library(veriscribe_core STATIC ${VERISCRIBE_CORE_SOURCES})
set_target_properties(veriscribe_core PROPERTIES AUTOMOC ON)
target_include_directories(veriscribe_core PUBLIC ${VERISCRIBE_ROOT}/src)
target_link_libraries(veriscribe_core PUBLIC Qt6::Core PkgConfig::HUNSPELL PkgConfig::XXHASH absl::flat_hash_map
  PkgConfig::LIBCRYPTO)
target_compile_options(veriscribe_core PRIVATE -Wall -Wextra)
# An installed copy finds its shipped data by this path from its bin directory.
include(GNUInstallDirs)
set(VERISCRIBE_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/veriscribe)
file(RELATIVE_PATH VERISCRIBE_DATA_FROM_BIN
     ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${VERISCRIBE_INSTALL_DATADIR})
target_compile_definitions(veriscribe_core PUBLIC
  VERISCRIBE_VERSION_TEXT="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}"
  VERISCRIBE_DATA_FROM_BIN="${VERISCRIBE_DATA_FROM_BIN}")

