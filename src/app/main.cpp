#include "app/wind_production_tool.h"
#include "canvas/fonts.h"
#include "model/locations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString folder = QCoreApplication::applicationDirPath();
    soffiora::set_program_folder(folder.toStdString());
    soffiora::install_fonts(folder);
    // The window starts hidden and shows itself when start-up ends.
    soffiora::WindProductionTool window;
    return app.exec();
}
