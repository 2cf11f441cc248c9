// The main function of a window test: the program's own application object with the
// program's font and icon, on the offscreen platform unless another one is asked for.
#pragma once

#include "About.h"
#include "Application.h"
#include "ProgramFont.h"

#include <QIcon>
#include <QTest>

#define ORVIMO_GUI_TEST_MAIN(TestClass)                                                            \
    int main(int argc, char** argv) {                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                                      \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        }                                                                                          \
        orvimo::OrvimoApplication app(argc, argv);                                                 \
        QApplication::setFont(orvimo::ProgramFont());                                              \
        QApplication::setWindowIcon(QIcon(orvimo::ProgramIcon(48)));                               \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
