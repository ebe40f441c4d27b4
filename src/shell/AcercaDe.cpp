/*
 * Builds the about box and its texts for one of three brands. The version line of the running
 * application is cut at its commas, and the pieces are arranged by brand into a set of texts; this
 * step touches no widget. The dialog first creates its labels empty, then reads the line and fills
 * them. For one brand it also adds contact values that act as links, with the dialog itself
 * filtering the mouse events of their labels. The application object is held by reference, so it
 * must outlive the dialog.
 */
#include "shell/AcercaDe.h"

#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Textos.h"
#include "shell/Cinta.h"

namespace vkt {

// Splits the number by division: 20240315 gives 2024, then 202403 % 100 = 3, then 15, shown as
// 15/03/2024. A day the month lacks, as in 20240231, makes the QDate invalid and the result empty.
QString FechaVersion(int Fecha) {
    const QDate d(Fecha / 10000, Fecha / 100 % 100, Fecha % 100);
    if (Fecha <= 0 || !d.isValid()) return {};
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

TextosAcercade CalcularAcercade(const TAplicacion& a, MarcaAcercade Marca, const QString& Linea) {
    TextosAcercade t;
    // Set before the empty-line return, so the logo is hidden for a third party's plain box even
    // when there is no version line.
    t.Imagenes = !(Marca == MarcaAcercade::Propia && a.Tercero != 0);
    if (Linea.trimmed().isEmpty()) return t;
    const QString descripcion = ExtraerElemento(Linea, QStringLiteral(","), 0);
    const QString version = ExtraerElemento(Linea, QStringLiteral(","), 1);
    const QString fecha = FechaVersion(ValorEntero(ExtraerElemento(Linea, QStringLiteral(","), 2).trimmed()));
    const QString codigo = a.Aplicacion;
    switch (Marca) {
    case MarcaAcercade::Propia:
        // Any other nonzero Tercero leaves the first name empty. With 21 the first three
        // characters of the code are replaced, so VKTGES keeps GES after the new prefix.
        if (a.Tercero == 0) t.NombrePrograma1 = codigo;
        else if (a.Tercero == 21) t.NombrePrograma1 = QStringLiteral("ZOQ") + codigo.mid(3);
        t.NombrePrograma2 = descripcion;
        t.Version = QStringLiteral("Versión ") + version;
        t.Fecha = fecha;
        break;
    case MarcaAcercade::Zern:
        t.NombrePrograma1 = QStringLiteral("ZERN") + codigo.mid(3, 3);
        t.NombrePrograma2 = descripcion;
        t.Version = QStringLiteral("Versión ") + version;
        t.Fecha = fecha;
        break;
    case MarcaAcercade::Velmora:
        // Code and description share one text here, as do version and date. NombrePrograma2 and
        // Fecha stay empty, which is why the window hides those two labels for this brand.
        t.NombrePrograma1 = QStringLiteral("[") + codigo + QStringLiteral("] ") + descripcion;
        t.Version = QStringLiteral("Versión: ") + version + QStringLiteral("  ") + fecha;
        break;
    }
    return t;
}

namespace {

// Changes the text colour alone; the rest of the label's palette is kept.
void Color(QLabel* l, const QColor& c) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
}

}  // namespace

TVentanaAcercade::TVentanaAcercade(TAplicacion& a, MarcaAcercade Marca, QWidget* Padre)
    : QDialog(Padre), aplicacion_(a) {
    setWindowTitle(QStringLiteral("Acerca de ..."));
    auto* capa = new QVBoxLayout(this);
    ImagenLogo = new QLabel(this);
    ImagenLogo->setObjectName(Marca == MarcaAcercade::Propia ? QStringLiteral("ImagenLogo") : QStringLiteral("ProgramIcon"));
    ImagenLogo->setPixmap(ImagenRecurso(Marca == MarcaAcercade::Zern ? QStringLiteral("ZERN") : QStringLiteral("VKT")));
    ImagenLogo->setAlignment(Qt::AlignCenter);
    capa->addWidget(ImagenLogo);
    NombrePrograma1 = new QLabel(this);
    NombrePrograma2 = new QLabel(this);
    Version = new QLabel(this);
    Fecha = new QLabel(this);
    NombrePrograma1->setObjectName(Marca == MarcaAcercade::Velmora ? QStringLiteral("NombrePrograma")
                                                                   : QStringLiteral("NombrePrograma1"));
    NombrePrograma2->setObjectName(QStringLiteral("NombrePrograma2"));
    Version->setObjectName(QStringLiteral("Version"));
    Fecha->setObjectName(QStringLiteral("Fecha"));
    QFont negrita(QStringLiteral("Arial"));
    negrita.setBold(true);
    negrita.setPointSize(12);
    const QColor programa = Marca == MarcaAcercade::Zern ? QColor(236, 0, 140) : Marca == MarcaAcercade::Velmora
                                                                                    ? QColor(0, 0, 128)
                                                                                    : QColor(15, 80, 133);
    for (QLabel* l : {NombrePrograma1, NombrePrograma2}) {
        l->setFont(negrita);
        Color(l, programa);
        capa->addWidget(l);
    }
    capa->addWidget(Version);
    capa->addWidget(Fecha);
    // Only this branch creates Telefono, Direccion and Mail; for the other brands they stay null.
    if (Marca == MarcaAcercade::Velmora) {
        NombrePrograma2->hide();
        Fecha->hide();
        auto* grupo = new QGroupBox(QStringLiteral("Otros datos"), this);
        auto* g = new QGridLayout(grupo);
        Telefono = new QLabel(LeerValorConfiguracionAplicacion(a.Aplicacion, QStringLiteral("TELEFONOMARCA")), grupo);
        // The second web address wins when it is set; the first is the fallback.
        Direccion = new QLabel(a.WebFabricante2.isEmpty() ? a.WebFabricante1 : a.WebFabricante2, grupo);
        Mail = new QLabel(a.CorreoSoporte, grupo);
        Direccion->setObjectName(QStringLiteral("Direccion"));
        Mail->setObjectName(QStringLiteral("Mail"));
        // Titles and values are paired by index, so both arrays must keep the same order and the
        // loop bound must match their length.
        const char* titulos[] = {"Teléfono tarifa reducida", "Página Web", "e-mail"};
        QLabel* valores[] = {Telefono, Direccion, Mail};
        for (int i = 0; i < 3; ++i) {
            auto* t = new QLabel(QString::fromUtf8(titulos[i]), grupo);
            t->setProperty("Web", true);
            t->installEventFilter(this);
            g->addWidget(t, i, 0);
            g->addWidget(valores[i], i, 1);
        }
        for (QLabel* l : {Direccion, Mail}) {
            QFont f = l->font();
            f.setUnderline(true);
            l->setFont(f);
            Color(l, Qt::blue);
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        capa->addWidget(grupo);
        auto* ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setDefault(true);
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        capa->addWidget(ok);
    }
    // If nothing is put in linea, the texts come out empty and the box still opens.
    QString linea;
    LeerVersionAplicacion(a.DiscoPrograma, a.RutaRaiz, a.Aplicacion, linea);
    const TextosAcercade t = CalcularAcercade(a, Marca, linea);
    NombrePrograma1->setText(t.NombrePrograma1);
    NombrePrograma2->setText(t.NombrePrograma2);
    Version->setText(t.Version);
    Fecha->setText(t.Fecha);
    ImagenLogo->setVisible(t.Imagenes);
    resize(416, 400);
}

// Every watched label other than Mail, the row titles included, stands for the web address, both
// for the highlight and for the click. The mouse button is not checked, so releasing any of them
// counts.
bool TVentanaAcercade::eventFilter(QObject* Objeto, QEvent* Evento) {
    auto* l = qobject_cast<QLabel*>(Objeto);
    if (!l) return false;
    if (Evento->type() == QEvent::Enter && Direccion && Mail) {
        const bool correo = l == Mail;
        Color(Direccion, correo ? Qt::blue : Qt::red);
        Color(Mail, correo ? Qt::red : Qt::blue);
    } else if (Evento->type() == QEvent::Leave && Direccion && Mail) {
        Color(Direccion, Qt::blue);
        Color(Mail, Qt::blue);
    } else if (Evento->type() == QEvent::MouseButtonRelease) {
        if (l == Mail) AccionesShell::AbrirPagina(aplicacion_, QStringLiteral("mailto:") + Mail->text());
        else if (Direccion) AccionesShell::AbrirPagina(aplicacion_, Direccion->text());
        // The release is consumed here, while enter and leave events still reach the label.
        return true;
    }
    return false;
}

// Blocks until the box closes. True needs the OK button, which only the Velmora box has; closing
// with Escape or the title bar gives false.
bool TFormularioAcercade::Execute(QWidget* Padre) {
    TVentanaAcercade v(aplicacion_, marca_, Padre);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
