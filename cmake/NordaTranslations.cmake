# norda_add_translations(<target> <file.ts>...): the Qt translations of a
# program. `cmake --build build --target <target>_lupdate` updates the .ts files
# from the target's sources; each build turns them into .qm files in
# build/share/norda/translations (where norda::translationsDir() finds them from
# build/src/), installed to share/norda/translations. The .ts files' base names
# are the names to load: `norda-cli_ja.ts` is QTranslator::load(QLocale(),
# "norda-cli", "_", norda::translationsDir()).
find_package(Qt6LinguistTools QUIET)

function(norda_add_translations target)
    if(NOT TARGET Qt6::lrelease)
        message(WARNING "qt6-l10n-tools is not installed: ${target} goes without its translations")
        return()
    endif()
    set(ts_files ${ARGN})
    set_source_files_properties(${ts_files} PROPERTIES
        OUTPUT_LOCATION ${PROJECT_BINARY_DIR}/${NORDA_TRANSLATIONS_DIR})
    qt_add_lupdate(${target} TS_FILES ${ts_files})
    qt_add_lrelease(${target} TS_FILES ${ts_files} QM_FILES_OUTPUT_VARIABLE qm_files)
    install(FILES ${qm_files} DESTINATION ${NORDA_TRANSLATIONS_DIR})
endfunction()
