# Precompiled headers. Parsing the Qt and standard headers is most of the work of compiling one
# of our files, so each set of Qt modules gets one precompiled header, built once by a small target
# of its own and reused by every target on that set (CMake adds -Winvalid-pch, so a header GCC
# turns down shows up as a warning):
#   sql      Qt Core and Sql: the data layer and the database backends, which know no widgets
#   widgets  the above with Gui and Widgets: every layer with windows, the plug-in and the tests
# The sets stay apart so that the data layer never sees a widget type it did not include. GCC takes
# a precompiled header only when every macro defined at its creation is defined alike in the user
# (QT_SQL_LIB and the other module macros included), so a target joins a set only when it links
# at least the set's modules; the numeric edit control, without Sql, has no set. The tests have a
# set of their own, widgets with QtTest (test_widgets), compiled with the tests' own options
# (KALVO_TEST_COMPILE_OPTIONS), as GCC takes a header only where it was made with like options.
set(kalvo_pch_sql_headers
    <algorithm> <cmath> <functional> <map> <memory> <optional> <stdexcept> <vector>
    <QByteArray> <QDateTime> <QDebug> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QLocale> <QMap>
    <QObject> <QPointer> <QRegularExpression> <QString> <QStringList> <QTemporaryDir> <QTimer>
    <QVariant> <QSqlDatabase> <QSqlError> <QSqlQuery> <QSqlRecord>)
set(kalvo_pch_widgets_headers ${kalvo_pch_sql_headers}
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QFrame> <QHBoxLayout> <QHeaderView>
    <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QMenu> <QMessageBox> <QPainter> <QPlainTextEdit>
    <QPushButton> <QRadioButton> <QScrollBar> <QTableView> <QToolButton> <QVBoxLayout> <QWidget>)

# ccache does not cache a compile that uses a precompiled header (unless told to be sloppy about
# it), and a warm cache beats the header; so the headers are precompiled by default only where
# no compiler launcher is set: a clean clone, CI.
if(CMAKE_CXX_COMPILER_LAUNCHER)
    set(kalvo_pch_default OFF)
else()
    set(kalvo_pch_default ON)
endif()
option(KALVO_PRECOMPILED_HEADERS "Precompile the Qt and standard headers" ${kalvo_pch_default})

set(kalvo_pch_test_widgets_headers ${kalvo_pch_widgets_headers} <QtTest> <QSignalSpy>)

set(kalvo_pch_sql_libraries Qt6::Core Qt6::Sql)
set(kalvo_pch_widgets_libraries Qt6::Core Qt6::Sql Qt6::Gui Qt6::Widgets)
set(kalvo_pch_test_widgets_libraries ${kalvo_pch_widgets_libraries} Qt6::Test)

# QtTest defines the folder of each suite (QT_TESTCASE_BUILDDIR and _SOURCEDIR) for QFINDTESTDATA,
# which no suite uses; left in, every folder would need a precompiled header of its own.
if(TARGET Qt6::Test)
    set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
endif()

foreach(set sql widgets test_widgets)
    if(NOT KALVO_PRECOMPILED_HEADERS)
        break()
    endif()
    set(anchor ${PROJECT_BINARY_DIR}/pch/kalvo_pch_${set}.cpp)
    if(NOT EXISTS ${anchor})
        file(WRITE ${anchor} "// Builds the shared precompiled header; no code of its own.\n")
    endif()
    add_library(kalvo_pch_${set} OBJECT ${anchor})
    set_target_properties(kalvo_pch_${set} PROPERTIES AUTOMOC OFF)
    target_link_libraries(kalvo_pch_${set} PRIVATE ${kalvo_pch_${set}_libraries})
    target_precompile_headers(kalvo_pch_${set} PRIVATE ${kalvo_pch_${set}_headers})
    if(set MATCHES "^test_")
        target_compile_options(kalvo_pch_${set} PRIVATE ${KALVO_TEST_COMPILE_OPTIONS})
    endif()
endforeach()

# kalvo_precompile(<target> sql|widgets|test_widgets)
function(kalvo_precompile target set)
    if(KALVO_PRECOMPILED_HEADERS)
        target_precompile_headers(${target} REUSE_FROM kalvo_pch_${set})
    endif()
endfunction()
