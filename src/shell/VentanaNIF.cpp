/*
 * Edits the common tax-id file one record at a time in a form, with a table of its records
 * underneath. Clicking a row or leaving the tax-id field loads a record into the fields, and the
 * button bar saves, deletes or clears. The file's field names key the map of line edits, so
 * loading and saving both walk that map. Every operation works on one data set with a single
 * cursor, so a record is located again before it is read or changed. postal_ and poblacion_ keep
 * the last known texts, so that loaded values do not count as typed changes.
 */
#include "shell/VentanaNIF.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

constexpr int kFichero = 45001;

struct DefCampoNIF { const char* campo; const char* titulo; int largo; bool visible; };
// Each campo is at once a column of the file, a key of campos_ and the object name of the line
// edit. TEL is not visible but has its line edit all the same, so a phone loaded by Leer goes back
// into the record on saving.
const DefCampoNIF kCampos[] = {{"NIF", "N.I.F.", 14, true},           {"NOMFIS", "Nombre", 40, true},
                               {"NOMCOM", "Nombre Comercial", 40, true}, {"DIR", "Domicilio", 40, true},
                               {"POS", "C. Postal", 5, true},           {"POB", "Población", 30, true},
                               {"PRO", "Provincia", 30, true},          {"PAI", "País", 2, true},
                               {"TEL", "Teléfono", 30, false}};

db::TDataSet& TablaNIF(TAplicacion& a) {
    int slot = 0;
    // A true result counts as failure here, as do slot 0 and a slot without a data set, so callers
    // get a usable reference or an exception.
    if (a.AbrirFicheroAplicacion(kFichero, slot) || slot == 0 || !a.DataSetDeSlot(slot))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero común de N.I.F."));
    return *a.DataSetDeSlot(slot);
}

int Indice(const db::TDataSet& t, const QString& campo) {
    const int i = t.NombresCampos().indexOf(campo);
    if (i < 0) throw db::ErrorBD(QStringLiteral("El fichero común de N.I.F. no tiene el campo %1").arg(campo));
    return i;
}

}  // namespace

TVentanaNIF::TVentanaNIF(TAplicacion& a, QWidget* Padre) : QDialog(Padre), aplicacion_(a) {
    setWindowTitle(QStringLiteral("N.I.F."));
    auto* capa = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    const char* botones[] = {"Grabar Registro", "Borrar Registro", "Nuevo Registro"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(botones[i]), this);
        // In a dialog, Enter presses an auto-default button; without this, Enter in a field would
        // also save the record.
        b->setAutoDefault(false);
        // The index is captured by value and shifted by one to the numbers Funcion expects: button
        // 0 saves as 1, button 2 clears as 3.
        connect(b, &QPushButton::clicked, this, [this, i] { Funcion(i + 1); });
        barra->addWidget(b);
    }
    capa->addLayout(barra);
    auto* formulario = new QFormLayout();
    for (const DefCampoNIF& c : kCampos) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(c.campo));
        e->setMaxLength(c.largo);
        if (QLatin1String(c.campo) == QLatin1String("POS")) e->setValidator(new QIntValidator(0, 99999, e));
        campos_[QString::fromLatin1(c.campo)] = e;
        if (c.visible) formulario->addRow(QString::fromUtf8(c.titulo), e);
        else e->hide();
    }
    capa->addLayout(formulario);
    // Campo gives null for an unknown name, so these connections must come after the loop that
    // fills campos_.
    connect(Campo("POS"), &QLineEdit::editingFinished, this, &TVentanaNIF::PostalSalidaconCambio);
    connect(Campo("POB"), &QLineEdit::editingFinished, this, &TVentanaNIF::PoblacionSalidaconCambio);
    connect(Campo("NIF"), &QLineEdit::editingFinished, this, [this] { Leer(Campo("NIF")->text().trimmed().toUpper()); });
    Tabla = new QTableWidget(0, 5, this);
    Tabla->setHorizontalHeaderLabels({QStringLiteral("N.I.F."), QStringLiteral("Nombre"),
                                      QStringLiteral("Nombre comercial"), QStringLiteral("Población"),
                                      QStringLiteral("Provincia")});
    const int anchos[] = {102, 253, 221, 115, 109};
    for (int i = 0; i < 5; ++i) Tabla->setColumnWidth(i, anchos[i]);
    Tabla->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla->verticalHeader()->hide();
    // Column 0 holds the tax id. The record is loaded from the file by that key, because the table
    // shows only five of its fields.
    connect(Tabla, &QTableWidget::cellClicked, this, [this](int f, int) {
        if (auto* i = Tabla->item(f, 0)) Leer(i->text());
    });
    capa->addWidget(Tabla);
    resize(820, 560);
    Refrescar();
}

QLineEdit* TVentanaNIF::Campo(const QString& Nombre) const {
    auto it = campos_.find(Nombre);
    return it == campos_.end() ? nullptr : it->second;
}

void TVentanaNIF::Refrescar() {
    // Emptied before the file is opened, so a failed opening leaves an empty table beside the
    // notice instead of old rows.
    Tabla->setRowCount(0);
    try {
        db::TDataSet& t = TablaNIF(aplicacion_);
        // The order must match the table headings, with the tax id first for the click handler.
        // Looking the positions up once also reports a missing field before any row is added.
        const int i[] = {Indice(t, "NIF"), Indice(t, "NOMFIS"), Indice(t, "NOMCOM"), Indice(t, "POB"), Indice(t, "PRO")};
        for (t.First(); !t.Eof(); t.Next()) {
            const int f = Tabla->rowCount();
            Tabla->insertRow(f);
            for (int c = 0; c < 5; ++c) Tabla->setItem(f, c, new QTableWidgetItem(db::ValorComoTexto(t.Valor(i[c]))));
        }
    } catch (const std::exception& e) {
        ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
    }
}

bool TVentanaNIF::Leer(const QString& NIF) {
    if (NIF.isEmpty()) return false;
    db::TDataSet& t = TablaNIF(aplicacion_);
    // When the tax id is not found the fields stay as they are, so the user can go on typing a new
    // record.
    if (!t.Locate({QStringLiteral("NIF")}, {NIF})) return false;
    for (auto& [campo, e] : campos_) {
        const QVariant v = t.Valor(Indice(t, campo));
        // The postal code is kept as a number, which drops leading zeros: 8001 is shown as
        // "08001", and 0 as an empty field.
        e->setText(campo == QLatin1String("POS") && v.toInt() != 0 ? QStringLiteral("%1").arg(v.toInt(), 5, 10, QLatin1Char('0'))
                                                                : (campo == QLatin1String("POS") ? QString() : db::ValorComoTexto(v)));
    }
    // Without these two lines, leaving the fields after a load would look like a change: the town
    // and province would be looked up again and the town stored again.
    postal_ = Campo("POS")->text();
    poblacion_ = Campo("POB")->text();
    return true;
}

void TVentanaNIF::Funcion(int Numero) {
    const QString nif = Campo("NIF")->text().trimmed().toUpper();
    try {
        // Handled before the tax id is checked and the file opened, since clearing needs neither.
        if (Numero == 3) {
            for (auto& [c, e] : campos_) e->clear();
            Campo("NIF")->setFocus();
            return;
        }
        if (nif.isEmpty()) {
            ui::Avisos().Aviso(QStringLiteral("Falta el N.I.F."), QString());
            return;
        }
        db::TDataSet& t = TablaNIF(aplicacion_);
        // Locate also places the cursor on the record that Delete or Edit then acts on, so nothing
        // may move it in between.
        const bool existe = t.Locate({QStringLiteral("NIF")}, {nif});
        if (Numero == 2) {
            if (existe && ui::Avisos().Confirmar(QStringLiteral("Confirme que desea borrar el registro"), nif, false))
                t.Delete();
            Refrescar();
            return;
        }
        if (Numero != 1) return;
        if (Campo("NOMFIS")->text().trimmed().isEmpty()) {
            ui::Avisos().Aviso(QStringLiteral("Falta el campo Nombre"), QString());
            return;
        }
        if (existe) t.Edit();
        else t.Append();
        try {
            for (auto& [campo, e] : campos_) {
                const int i = Indice(t, campo);
                // The reverse of Leer: "08001" is stored as 8001 and an empty field as 0.
                if (campo == QLatin1String("POS")) t.SetValor(i, e->text().trimmed().toInt());
                else t.SetValor(i, e->text().trimmed().toUpper());
            }
            t.Post();
        } catch (...) {
            // Drops the half-filled record before the outer handler shows the message, so that the
            // data set is not left in the middle of an edit.
            t.Cancel();
            throw;
        }
        Refrescar();
    } catch (const std::exception& e) {
        ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
    }
}

void TVentanaNIF::PostalSalidaconCambio() {
    const QString texto = Campo("POS")->text().trimmed();
    if (texto == postal_) return;
    postal_ = texto;
    const int postal = texto.toInt();
    if (postal == 0) return;
    Campo("POS")->setText(QStringLiteral("%1").arg(postal, 5, 10, QLatin1Char('0')));
    // The padded text becomes the new reference: "8001" turns into "08001", and leaving the field
    // again untouched does nothing.
    postal_ = Campo("POS")->text();
    const auto [poblacion, provincia] = PoblacionProvincia(postal);
    Campo("POB")->setText(poblacion.toUpper());
    Campo("PRO")->setText(provincia.toUpper());
    // A town filled in from the postal code is not a typed one; noting it here keeps
    // PoblacionSalidaconCambio from storing it.
    poblacion_ = Campo("POB")->text();
}

void TVentanaNIF::PoblacionSalidaconCambio() {
    const QString poblacion = Campo("POB")->text().trimmed().toUpper();
    Campo("POB")->setText(poblacion);
    if (poblacion == poblacion_) return;
    // Noted before the attempt, so a failed store is reported once and not repeated until the town
    // changes.
    poblacion_ = poblacion;
    try {
        GrabarMunicipio(Campo("POS")->text().toInt(), 0, poblacion);
    } catch (const std::exception& e) {
        ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
    }
}

bool TFormularioNIF::Execute(QWidget* Padre) {
    TVentanaNIF v(aplicacion_, Padre);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
