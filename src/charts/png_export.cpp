#include "charts/png_export.h"

#include "app/dialogs.h"
#include "app/wind_production_tool.h"
#include "canvas/canvas.h"

#include <QFileInfo>
#include <QImageWriter>
#include <QPixmap>
#include <QSaveFile>

namespace soffiora {

bool has_png_suffix(const QString& path) {
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0;
}

QString write_png(const QImage& image, const QString& path) {
    if (image.isNull())
        return QStringLiteral("immagine vuota");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QImageWriter writer(&file, "png");
    if (!writer.write(image)) {
        const QString error = writer.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

// The canvas widget renders itself, border included, at the screen's pixel ratio: the file
// holds the chart even where another window lies over it on the screen.
void WindProductionTool::save_canvas(Canvas* canvas, const QString& default_name) {
    if (!canvas)
        return;
    const QString path = ask_save_file_name(this, default_name, QStringLiteral(".png"),
                                            QStringLiteral("PNG Image (*.png)"));
    if (path.isEmpty())
        return;
    QString error;
    if (!has_png_suffix(path))
        error = QStringLiteral("il nome del file deve terminare con .png");
    else
        error = write_png(canvas->grab().toImage(), path);
    if (error.isEmpty())
        show_message(this, MessageKind::information, QStringLiteral("Salvato"),
                     QStringLiteral("Immagine salvata con successo!"));
    else
        show_message(this, MessageKind::error, QStringLiteral("Errore"),
                     QStringLiteral("Impossibile salvare l'immagine: %1").arg(error));
}

} // namespace soffiora
