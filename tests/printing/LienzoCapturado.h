#pragma once
// The canvas backend whose printer jobs become PDF files of a folder
// ("trabajo1.pdf", "trabajo2.pdf" ...), listed in the order printed.
#include <QDir>
#include <QStringList>

#include "reporting/EjecutorModelos.h"

namespace vkt::test {

class LienzoCapturado : public TMotorModelosLienzo {
public:
    explicit LienzoCapturado(QString carpeta) : carpeta_(std::move(carpeta)) {}
    QStringList Trabajos;
    void EjecutarImpresora(const QString& i) override {
        const QString f = QDir(carpeta_).filePath(QString("trabajo%1.pdf").arg(Trabajos.size() + 1));
        EjecutarPDF(i, f);
        Trabajos << f;
    }

private:
    QString carpeta_;
};

}  // namespace vkt::test
