/*
 * Keeps the user's listing designs in a memory table that is loaded from a text file, edited
 * through a modal window and written back. TFormularioInformes::Execute drives the run: load, fill
 * the grid, show the window, save. The table FicheroGrid is the window's shared state and its
 * cursor matters: FindKey places it for reading, editing or deleting, while filling the grid or
 * saving walks it to the end. Grabar and Borrar change only the table; the file is written when a
 * listing is opened and after the window closes.
 */
#include "reporting/InformesUsuario.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>
#include <map>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/CamposFormulario.h"
#include "reporting/GeneradorDocumentos.h"
#include "reporting/GeneradorInformes.h"

namespace vkt {

namespace {

const QChar kSeparador(0x00FF);

QStringList Numerados(const char* prefijo, int n) {
    QStringList r;
    for (int i = 1; i <= n; ++i) r << QString::fromLatin1(prefijo) + QString::number(i);
    return r;
}

}  // namespace

const char* const kEspecificacionInformesX =
    "S6_APL*,S10_COD*,S40_NOM,I_FIC,S40_TIT,I_ORI,I_LET,I_LIN,S60_LINSQL,"
    "S6_CAM1,S6_CAM2,S6_CAM3,S6_CAM4,S6_CAM5,S6_CAM6,S6_CAM7,S6_CAM8,S6_CAM9,S6_CAM10,"
    "S20_DES1,S20_DES2,S20_DES3,S20_DES4,S20_DES5,S20_DES6,S20_DES7,S20_DES8,S20_DES9,S20_DES10,"
    "I_POS1,I_POS2,I_POS3,I_POS4,I_POS5,I_POS6,I_POS7,I_POS8,I_POS9,I_POS10,"
    "S6_CAMREL1,S6_CAMREL2,S6_CAMREL3,S6_CAMREL4,S6_CAMREL5,S6_CAMREL6,S6_CAMREL7,S6_CAMREL8,S6_CAMREL9,"
    "S6_CAMREL10,S10_ORD,S10_GRUA,S10_TOTA,S10_TOT,S6_CAMINC1,S6_CAMINC2,S6_CAMINC3,S6_CAMINC4,"
    "I_COMP1,I_COMP2,I_COMP3,I_COMP4,S10_VAL1,S10_VAL2,S10_VAL3,S10_VAL4,I_REL1,I_REL2,I_REL3";

// Built once, on the first call. A code's position is both its field index in the table and its
// place in a file line: CAM1 is 9, DES1 is 19, POS1 is 29. A code inserted in the middle would
// shift the values of files already written.
const QStringList& CamposInformesX() {
    static const QStringList campos = [] {
        QStringList c{"APL", "COD", "NOM", "FIC", "TIT", "ORI", "LET", "LIN", "LINSQL"};
        c << Numerados("CAM", 10) << Numerados("DES", 10) << Numerados("POS", 10) << Numerados("CAMREL", 10);
        c << QStringList{"ORD", "GRUA", "TOTA", "TOT"} << Numerados("CAMINC", 4) << Numerados("COMP", 4)
          << Numerados("VAL", 4) << Numerados("REL", 3);
        return c;
    }();
    return campos;
}

bool CampoEnteroInformesX(int i) {
    const QString& c = CamposInformesX().value(i);
    // The prefixes are matched from the first letter, so REL1 counts as an integer while CAMREL1
    // stays text. An index out of range gives an empty code and so false.
    return c == QLatin1String("FIC") || c == QLatin1String("ORI") || c == QLatin1String("LET") ||
           c == QLatin1String("LIN") || c.startsWith(QLatin1String("POS")) || c.startsWith(QLatin1String("COMP")) ||
           c.startsWith(QLatin1String("REL"));
}

QString FicheroInformesUsuario(const TAplicacion& a) {
    return os::RutaReal(a.DiscoDatos + a.RutaRaiz + QStringLiteral("\\") + a.Aplicacion + QStringLiteral("\\DATOS\\") +
                        a.Aplicacion + QStringLiteral("IF.VKT"));
}

std::unique_ptr<db::TTablaMemoria> CrearTablaInformes() {
    auto t = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionInformesX));
    t->Open();
    return t;
}

namespace {

// The table's text fields hold their declared length: a longer value is cut.
QVariant ValorDeCampo(const db::TTablaMemoria& t, int i, const QString& texto) {
    if (CampoEnteroInformesX(i)) {
        bool ok = false;
        // Empty or unreadable text gives 0: "12x" is stored as 0, not as 12.
        const int v = texto.trimmed().toInt(&ok);
        return ok ? v : 0;
    }
    const int tam = t.Campo(i).Tamano;
    return tam > 0 ? texto.left(tam) : texto;
}

}  // namespace

void LeerFicheroInformes(db::TTablaMemoria& t, const QString& fichero) {
    const QFileInfo info(fichero);
    // mkdir makes one level only, so the parent of the data folder must already exist; otherwise
    // this throws.
    if (!info.dir().exists() && !QDir().mkdir(info.absolutePath()))
        throw db::ErrorBD(QStringLiteral("No se puede crear la carpeta %1").arg(info.absolutePath()));
    QFile f(fichero);
    if (!f.exists()) {
        if (!f.open(QIODevice::WriteOnly))
            throw db::ErrorBD(QStringLiteral("No se puede crear el fichero %1: %2").arg(fichero, f.errorString()));
        f.close();
    }
    if (!f.open(QIODevice::ReadOnly))
        throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1: %2").arg(fichero, f.errorString()));
    const QString texto = os::DecodificarCp1252(f.readAll());
    // Rows already in the table stay: the loop adds or replaces by key and does not clear anything
    // first.
    if (!t.Active()) t.Open();
    const int n = int(CamposInformesX().size());
    for (QString linea : texto.split(QLatin1Char('\n'))) {
        // The text is split at LF, so the CR of each CR LF would otherwise stick to the line's
        // last value.
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        if (linea.isEmpty()) continue;
        const QStringList v = linea.split(kSeparador);
        // The key is cut to the field lengths before the search, just as it is stored. Two codes
        // alike in their first 10 characters therefore meet on one row.
        const QString apl = ValorDeCampo(t, 0, v.value(0)).toString();
        const QString cod = ValorDeCampo(t, 1, v.value(1)).toString();
        if (t.FindKey({apl, cod})) t.Edit();
        else {
            t.Append();
            t.SetValor(0, apl);
            t.SetValor(1, cod);
        }
        // Starts at 2 because the key is already set. The other fields are all assigned even when
        // the line is short, so a replaced row keeps none of its earlier values; values past the
        // 68th are ignored.
        for (int i = 2; i < n; ++i) t.SetValor(i, ValorDeCampo(t, i, v.value(i)));
        t.Post();
    }
}

void GrabarFicheroInformes(db::TTablaMemoria& t, const QString& fichero) {
    // The table's key index walks it by APL and COD.
    std::map<std::pair<QString, QString>, QByteArray> lineas;
    const int n = int(CamposInformesX().size());
    for (t.First(); !t.Eof(); t.Next()) {
        QStringList v;
        for (int i = 0; i < n; ++i)
            v << (CampoEnteroInformesX(i) ? QString::number(t.Valor(i).toInt()) : t.Valor(i).toString());
        // The map sorts by APL and then COD whatever order the rows come in; a repeated key would
        // keep its last row only.
        lineas[{t.Texto(QStringLiteral("APL")), t.Texto(QStringLiteral("COD"))}] =
            os::CodificarCp1252(v.join(kSeparador)) + "\r\n";
    }
    QSaveFile f(fichero);
    if (!f.open(QIODevice::WriteOnly))
        throw db::ErrorBD(QStringLiteral("No se puede grabar el fichero %1: %2").arg(fichero, f.errorString()));
    // The result of each write needs no test here: QSaveFile remembers a failed write and commit
    // then returns false.
    for (const auto& [clave, linea] : lineas) f.write(linea);
    if (!f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede grabar el fichero %1: %2").arg(fichero, f.errorString()));
}

QString RevisarTextoInforme(const QString& texto) {
    // "ÿ" does exist in Windows-1252, so the encoding test below would let it through; it needs
    // its own check.
    if (texto.contains(kSeparador)) return QStringLiteral("El carácter \"ÿ\" no se admite en los informes");
    if (!os::EsCodificableCp1252(texto))
        return QStringLiteral("El texto \"%1\" tiene caracteres que no se pueden grabar").arg(texto);
    return QString();
}

QString RevisarCodigoInforme(const QString& codigo) {
    if (codigo.trimmed().isEmpty()) return QStringLiteral("Falta el código del informe");
    const QString r = RevisarTextoInforme(codigo);
    if (!r.isEmpty()) return r;
    static const QString prohibidos = QStringLiteral("<>:\"/\\|?*");
    // Path characters, control characters and ".." are refused on top of what EsNombreSeguro
    // rejects, so A/B and A..B both fail.
    bool valido = os::EsNombreSeguro(codigo) && !codigo.contains(QLatin1String(".."));
    for (const QChar c : codigo)
        if (prohibidos.contains(c) || c.unicode() < 32) valido = false;
    if (!valido) return QStringLiteral("El código \"%1\" no puede ser el nombre de un fichero").arg(codigo);
    return QString();
}

// ---------------------------------------------------------------------------
// "Informes generados"

namespace {

using C = CampoFormulario;

// The first value of each row is the name the constructor looks the control up by. The lengths 10
// and 40 match COD and NOM in the table. The two opening buttons start hidden until a stored code
// is read.
std::vector<CampoFormulario> CamposVentanaInformes() {
    return {
        C{"Aplic", "APL", 1, -2, TeEdit, Texto, 6, ""}.Con(McOculto),
        C{"Codigo", "COD", 1, -2, TeEdit, Texto, 10, "Código", 2}.EnPunto(8, 8, 100, 90).Con(McMayusculas),
        C{"Nombre", "NOM", 1, -2, TeEdit, Texto, 40, "Descripción", 0, true}.EnPunto(8, 36, 330, 90),
        C{"BotonGrabar", "", 0, -2, TeBoton, Texto, 0, "Grabar Informe"}.EnPunto(8, 70, 120),
        C{"BotonBorrar", "", 0, -2, TeBoton, Texto, 0, "Borrar Informe"}.EnPunto(136, 70, 120),
        C{"BotonListado", "", 0, -2, TeBoton, Texto, 0, "Listado"}.EnPunto(440, 36, 90).Con(McOculto),
        C{"BotonDocumento", "", 0, -2, TeBoton, Texto, 0, "Documento"}.EnPunto(440, 70, 90).Con(McOculto),
    };
}

void Avisar(const QString& a, const QString& b = QString()) { ui::Avisos().Aviso(a, b); }

}  // namespace

TVentanaInformes::TVentanaInformes(TAplicacion& a, QWidget* padre) : QDialog(padre), a_(a) {
    setObjectName(QStringLiteral("VentanaInformes"));
    setWindowTitle(QStringLiteral("Informes generados"));
    setModal(true);
    auto* capa = new QVBoxLayout(this);
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelDatos"));
    panel->setMinimumSize(560, 104);
    capa->addWidget(panel);
    const CamposCreados c = CrearCampos(nullptr, nullptr, CamposVentanaInformes(), {panel});
    Aplic = c["Aplic"];
    Codigo = c["Codigo"];
    Nombre = c["Nombre"];
    BotonGrabar = c.Boton("BotonGrabar");
    BotonBorrar = c.Boton("BotonBorrar");
    BotonListado = c.Boton("BotonListado");
    BotonDocumento = c.Boton("BotonDocumento");
    // Return moves between the fields; it presses no button.
    for (QPushButton* b : {BotonGrabar, BotonBorrar, BotonListado, BotonDocumento}) b->setAutoDefault(false);
    Tabla1 = new QTableWidget(0, 2, this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Descripción")});
    Tabla1->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignCenter);
    Tabla1->setColumnWidth(0, 88);
    Tabla1->setColumnWidth(1, 436);
    Tabla1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla1->setSelectionMode(QAbstractItemView::SingleSelection);
    Tabla1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla1->verticalHeader()->hide();
    Tabla1->verticalHeader()->setDefaultSectionSize(20);
    // Room for ten rows of 20 pixels, the header and 4 pixels more.
    Tabla1->setFixedHeight(20 * 10 + Tabla1->horizontalHeader()->sizeHint().height() + 4);
    capa->addWidget(Tabla1);
    setFixedWidth(580);

    Codigo->OnSalida = [this](QObject*) { SalidaCodigo(); };
    QObject::connect(BotonGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    QObject::connect(BotonBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    QObject::connect(BotonListado, &QPushButton::clicked, this, [this] { BotonListadoClick(); });
    QObject::connect(BotonDocumento, &QPushButton::clicked, this, [this] { BotonDocumentoClick(); });
    // Picking a row acts like typing its code and leaving the field. An empty selection leaves the
    // fields as they are.
    QObject::connect(Tabla1, &QTableWidget::itemSelectionChanged, this, [this] {
        const auto filas = Tabla1->selectedItems();
        if (filas.isEmpty()) return;
        Codigo->SetText(Tabla1->item(filas.first()->row(), 0)->text());
        SalidaCodigo();
    });

    AbrirGenerador = [](TVentanaInformes& v, const QString& codigo) {
        TFormularioQuery q(v.a_, v);
        q.NumeroInforme = codigo;
        q.Execute();
    };
    AbrirDocumento = [](TVentanaInformes& v, const QString& codigo, const QString& nombre) {
        TFormularioCartas c(v.a_, &v);
        // The document of a listing VENTAS goes by the code DOCVENTAS.
        c.CodigoCarta = QStringLiteral("DOC") + codigo;
        c.NombreCarta = nombre;
        c.BDatosCarta = QStringLiteral("VKTUTIL");
        c.CamposDelInforme(*v.FicheroGrid, v.a_.Aplicacion, codigo);
        c.Execute();
    };

    // The path is fixed here but the table starts empty: LeerFicheroInformes and RellenarTabla
    // have to run before the window is shown, as Execute does.
    fichero_ = FicheroInformesUsuario(a_);
    FicheroGrid = CrearTablaInformes();
    Aplic->SetText(a_.Aplicacion);
}

// Defined here because the header only forward-declares TTablaMemoria, and unique_ptr needs the
// full type to destroy it.
TVentanaInformes::~TVentanaInformes() = default;

void TVentanaInformes::LeerFicheroInformes() { vkt::LeerFicheroInformes(*FicheroGrid, fichero_); }
void TVentanaInformes::GrabarFicheroInformes() { vkt::GrabarFicheroInformes(*FicheroGrid, fichero_); }

void TVentanaInformes::RellenarTabla() {
    // Without the blocker, selectRow would fire the selection handler, whose SalidaCodigo calls
    // FindKey and moves the cursor in the middle of this walk.
    const QSignalBlocker bloqueo(Tabla1);
    Tabla1->setRowCount(0);
    for (FicheroGrid->First(); !FicheroGrid->Eof(); FicheroGrid->Next()) {
        // Rows of other applications are only left out of the grid; they stay in the table and are
        // written back with the rest.
        if (FicheroGrid->Texto(QStringLiteral("APL")) != a_.Aplicacion) continue;
        const int f = Tabla1->rowCount();
        Tabla1->insertRow(f);
        auto* cod = new QTableWidgetItem(FicheroGrid->Texto(QStringLiteral("COD")));
        cod->setTextAlignment(Qt::AlignCenter);
        Tabla1->setItem(f, 0, cod);
        Tabla1->setItem(f, 1, new QTableWidgetItem(FicheroGrid->Texto(QStringLiteral("NOM"))));
        if (cod->text() == Codigo->Text()) Tabla1->selectRow(f);
    }
}

void TVentanaInformes::Barra1Nuevo() {
    BotonListado->hide();
    BotonDocumento->hide();
}

void TVentanaInformes::Barra1DespuesdeLeer() {
    BotonListado->show();
    BotonDocumento->show();
}

bool TVentanaInformes::SalidaCodigo() {
    // Typed as " ven1 ", the code is looked up as VEN1, the same form in which Grabar stores it.
    const QString cod = Codigo->Text().trimmed().toUpper();
    if (!cod.isEmpty() && FicheroGrid->FindKey({a_.Aplicacion, cod})) {
        Codigo->SetText(cod);
        Nombre->SetText(FicheroGrid->Texto(QStringLiteral("NOM")));
        Barra1DespuesdeLeer();
        return true;
    }
    // An unknown code leaves both fields as typed, so a description already written is not lost.
    Barra1Nuevo();
    return false;
}

bool TVentanaInformes::Grabar() {
    const QString cod = Codigo->Text().trimmed().toUpper();
    const QString nom = Nombre->Text();
    QString motivo = RevisarCodigoInforme(cod);
    if (motivo.isEmpty()) motivo = RevisarTextoInforme(nom);
    if (motivo.isEmpty() && nom.trimmed().isEmpty()) motivo = QStringLiteral("Falta la descripción del informe");
    if (!motivo.isEmpty()) {
        Avisar(motivo);
        return false;
    }
    // Saving over an existing code changes its description only; the rest of the design stays. A
    // new row gets just its key and description here.
    if (FicheroGrid->FindKey({a_.Aplicacion, cod})) FicheroGrid->Edit();
    else {
        FicheroGrid->Append();
        FicheroGrid->SetValor(QStringLiteral("APL"), a_.Aplicacion);
        FicheroGrid->SetValor(QStringLiteral("COD"), cod);
    }
    FicheroGrid->SetValor(QStringLiteral("NOM"), nom.left(40));
    FicheroGrid->Post();
    Codigo->SetText(cod);
    RellenarTabla();
    // The refill has left the cursor at the end. This finds the saved row again and shows the
    // opening buttons, which were still hidden for a new listing.
    SalidaCodigo();
    return true;
}

void TVentanaInformes::Borrar() {
    const QString cod = Codigo->Text().trimmed().toUpper();
    if (cod.isEmpty() || !FicheroGrid->FindKey({a_.Aplicacion, cod})) return;
    if (!ui::Avisos().Confirmar(QStringLiteral("Se va a borrar el informe ") + cod, QStringLiteral("¿Está seguro?"),
                                false))
        return;
    // Acts on the row where FindKey left the cursor, so nothing may move it in between.
    FicheroGrid->Delete();
    Codigo->SetText(QString());
    Nombre->SetText(QString());
    Barra1Nuevo();
    RellenarTabla();
}

// The listing the buttons open: the one of the typed code, once the file
// holds what the list holds (the generator and the editor read it there).
bool TVentanaInformes::ListadoParaAbrir(QString& codigo) {
    codigo = Codigo->Text().trimmed().toUpper();
    if (codigo.isEmpty() || !FicheroGrid->FindKey({a_.Aplicacion, codigo})) return false;
    try {
        // A failed write stops the opening. After a good one the cursor is at the end of the
        // table, so the openers are given the code and cannot count on the current row.
        GrabarFicheroInformes();
    } catch (const db::ErrorBD& e) {
        Avisar(e.Mensaje());
        return false;
    }
    return true;
}

void TVentanaInformes::BotonListadoClick() {
    QString cod;
    if (!ListadoParaAbrir(cod)) return;
    if (AbrirGenerador) AbrirGenerador(*this, cod);
    RellenarTabla();
}

void TVentanaInformes::BotonDocumentoClick() {
    QString cod;
    if (ListadoParaAbrir(cod) && AbrirDocumento) AbrirDocumento(*this, cod, Nombre->Text());
}

void TVentanaInformes::keyPressEvent(QKeyEvent* e) {
    switch (AccionTeclaInformes(e)) {
    // Closing with Esc drops no changes: Execute writes the table after exec returns.
    case 1: close(); break;
    case 2: focusNextChild(); break;
    // Return must not get this far, because QDialog would use it to press a default button.
    default: QDialog::keyPressEvent(e);
    }
}

int AccionTeclaInformes(const QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) return 1;
    // Return goes on to the next field, as in every form.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return 2;
    return 0;
}

bool TFormularioInformes::Execute() {
    TVentanaInformes v(a_);
    try {
        v.LeerFicheroInformes();
    } catch (const db::ErrorBD& e) {
        Avisar(e.Mensaje());
    }
    v.RellenarTabla();
    v.Barra1Nuevo();
    const bool ok = v.exec() == QDialog::Accepted;
    try {
        // Runs however the window was closed, since Grabar and Borrar have changed memory only. A
        // failure is shown and the result of exec is still returned.
        v.GrabarFicheroInformes();
    } catch (const db::ErrorBD& e) {
        Avisar(e.Mensaje());
    }
    return ok;
}

}  // namespace vkt
