# The Debian package (`make deb`): what `cmake --install` puts under /usr,
# and CPack's DEB generator over it. The version is the project's.
include(GNUInstallDirs)

set(VB_PACKAGE vellumark-book)
# The name the desktop, the icon theme and software centres know the program by.
set(VB_APP_ID org.vellumark.book)
set(VB_MAINTAINER "Vellumark Book developers <maintainers@users.noreply.c-seed-c7808b34.example>"
    CACHE STRING "the package's maintainer, as Debian's control file names one")
# The read-only files the program ships, which it finds beside itself.
set(VB_DATA_DIR ${CMAKE_INSTALL_DATADIR}/${VB_PACKAGE})
file(RELATIVE_PATH vb_starter_folder /${CMAKE_INSTALL_BINDIR} /${VB_DATA_DIR})
target_compile_definitions(vb_book PRIVATE VB_VERSION="${PROJECT_VERSION}"
                                           VB_STARTER_FOLDER="${vb_starter_folder}")
target_compile_definitions(vellbook PRIVATE VB_DESKTOP_ID="${VB_APP_ID}")

# The texts that carry the version, and the two files Debian wants compressed
# (gzip -n: Debian wants no name or time in them).
set(vb_package_files ${CMAKE_BINARY_DIR}/package-files)
set(vb_package_src ${CMAKE_SOURCE_DIR}/resources/package)
execute_process(COMMAND date -u -R -d "${VB_RELEASE_DATE}"
                OUTPUT_VARIABLE VB_RELEASE_DATE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                RESULT_VARIABLE vb_date_status)
if(NOT vb_date_status EQUAL 0)
    message(FATAL_ERROR "VB_RELEASE_DATE ${VB_RELEASE_DATE} is not a date")
endif()
configure_file(${vb_package_src}/vellbook.desktop.in
               ${vb_package_files}/${VB_APP_ID}.desktop @ONLY)
configure_file(${vb_package_src}/metainfo.xml.in
               ${vb_package_files}/${VB_APP_ID}.metainfo.xml @ONLY)
configure_file(${vb_package_src}/vellbook.1.in ${vb_package_files}/vellbook.1 @ONLY)
configure_file(${vb_package_src}/changelog.in ${vb_package_files}/changelog @ONLY)
foreach(text vellbook.1 changelog)
    execute_process(COMMAND gzip -9n -c ${vb_package_files}/${text}
                    OUTPUT_FILE ${vb_package_files}/${text}.gz RESULT_VARIABLE vb_gzip_status)
    if(NOT vb_gzip_status EQUAL 0)
        message(FATAL_ERROR "gzip could not compress ${text}")
    endif()
endforeach()

set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The setup program has no place here: it is named like coreutils' install,
# and it belongs on the distribution folder (`make dist`).
install(TARGETS vellbook RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/install/resources/dist/modems.inf DESTINATION ${VB_DATA_DIR})
install(FILES ${vb_package_files}/${VB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${vb_package_files}/${VB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 48 256)
    install(FILES ${CMAKE_SOURCE_DIR}/resources/bitmaps/icon-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${VB_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/resources/bitmaps/icon.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${VB_APP_ID}.svg)
install(FILES ${vb_package_files}/vellbook.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${vb_package_src}/copyright ${vb_package_files}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${VB_PACKAGE})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${VB_PACKAGE})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "the Vellumark Book developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "address and telephone book that looks like an open book")
set(CPACK_PACKAGE_DESCRIPTION
    "Vellumark Book keeps addresses and telephone numbers in one book and shows it
as an open book: a table of contents of 28 records on two facing pages, and a
page of nineteen fields for each record. It searches and filters the book,
finds and merges duplicate records, counts records with bar and pie charts,
prints reports, envelopes and address labels, dials through a modem,
exchanges records as text, vCard and CSV files, and shares the book through
a CardDAV server. It works from the keyboard alone and with screen readers.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${VB_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Printing, label sheets and the screen reader; and, for the printed pages,
# the faces that stand in for Arial and Times New Roman at their widths.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "cups, printer-driver-cups-pdf, glabels-data, orca, fonts-liberation2")
# A CardDAV server to share a book through.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS radicale)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
