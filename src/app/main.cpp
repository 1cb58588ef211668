#include "app/wind_production_tool.h"
#include "model/locations.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    soffiora::set_program_folder(QCoreApplication::applicationDirPath().toStdString());
    soffiora::WindProductionTool window;
    window.show();
    return app.exec();
}
