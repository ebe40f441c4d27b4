#include "shell/TF01.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

constexpr int kFichero = 1;
const QChar kSep(0x00FF);

QStringList OpcionesTipo() {
    QStringList items;
    if (const TAplicacion* a = ObtenerAplicacion())
        for (int k = 1; k <= TAplicacion::MaxOpcionesDetalle; ++k)
            if (!a->Opciones[1][size_t(k)].isEmpty()) items << a->Opciones[1][size_t(k)];
    return items;
}

}  // namespace

TF01::TF01(QWidget* Propietario) : QWidget(Propietario) {
    setObjectName(QStringLiteral("F01"));
    setWindowTitle(QStringLiteral("Zonas"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* capa = new QGridLayout(this);

    Entrada1 = new QLineEdit(this);
    Entrada1->setObjectName(QStringLiteral("Entrada1"));
    Entrada1->setValidator(new QIntValidator(0, 999, Entrada1));
    Entrada1->setMaxLength(3);
    Entrada2 = new QLineEdit(this);
    Entrada2->setObjectName(QStringLiteral("Entrada2"));
    Entrada2->setMaxLength(30);
    Tipo = new QComboBox(this);
    Tipo->setObjectName(QStringLiteral("Tipo"));
    Tipo->addItem(QString());
    Tipo->addItems(OpcionesTipo());
    capa->addWidget(new QLabel(QStringLiteral("Código"), this), 0, 0);
    capa->addWidget(Entrada1, 0, 1);
    capa->addWidget(new QLabel(QStringLiteral("Nombre"), this), 1, 0);
    capa->addWidget(Entrada2, 1, 1);
    capa->addWidget(new QLabel(QStringLiteral("Tipo"), this), 2, 0);
    capa->addWidget(Tipo, 2, 1);

    auto* botones = new QHBoxLayout();
    BotonGrabar = new QPushButton(QStringLiteral("Grabar"), this);
    BotonBorrar = new QPushButton(QStringLiteral("Borrar"), this);
    BotonNuevo = new QPushButton(QStringLiteral("Nuevo"), this);
    for (QPushButton* b : {BotonGrabar, BotonBorrar, BotonNuevo}) botones->addWidget(b);
    capa->addLayout(botones, 3, 0, 1, 2);

    Tabla1 = new QTableWidget(0, 3, this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Tipo")});
    Tabla1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tabla1->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tabla1->verticalHeader()->hide();
    Tabla1->horizontalHeader()->setStretchLastSection(true);
    Tabla1->setColumnWidth(0, 70);
    Tabla1->setColumnWidth(1, 250);
    capa->addWidget(Tabla1, 4, 0, 1, 2);

    connect(BotonGrabar, &QPushButton::clicked, this, [this] { Grabar(); });
    connect(BotonBorrar, &QPushButton::clicked, this, [this] { Borrar(); });
    connect(BotonNuevo, &QPushButton::clicked, this, [this] { Nuevo(); });
    connect(Tabla1, &QTableWidget::cellDoubleClicked, this, [this](int fila, int) { FilaElegida(fila); });
    connect(Entrada1, &QLineEdit::editingFinished, this, [this] {
        if (Entrada1->isModified() && Entrada1->text().toInt() > 0) Leer(Entrada1->text().toInt());
        Entrada1->setModified(false);
    });
    resize(480, 420);
    Refrescar();
}

bool TF01::Grabar() {
    const int codigo = Entrada1->text().toInt();
    const QString nombre = Entrada2->text().trimmed();
    if (codigo <= 0 || nombre.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para grabar registro"), QString());
        return false;
    }
    const QString tipo = QString::number(qMax(0, Tipo->currentIndex()));
    bool bien;
    if (LeerRegistro1(kFichero, codigo))
        bien = ModificarRegistro(kFichero, QString::number(codigo), QStringLiteral("NOM,TIPO"), nombre + kSep + tipo);
    else
        bien = InsertarRegistro(kFichero, QString::number(codigo) + kSep + nombre + kSep + tipo);
    if (!bien) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar el registro"), QString());
        return false;
    }
    Refrescar();
    Nuevo();
    return true;
}

bool TF01::Leer(int Codigo) {
    Entrada2->clear();
    Tipo->setCurrentIndex(0);
    Entrada1->setText(QString::number(Codigo));
    if (Codigo <= 0 || !LeerRegistro1(kFichero, Codigo)) return false;
    QVariant nombre, tipo;
    LeerCampoFichero(kFichero, QStringLiteral("NOM"), nombre);
    LeerCampoFichero(kFichero, QStringLiteral("TIPO"), tipo);
    Entrada2->setText(nombre.toString());
    const int t = tipo.toInt();
    Tipo->setCurrentIndex(t >= 0 && t < Tipo->count() ? t : 0);
    return true;
}

bool TF01::Borrar() {
    const int codigo = Entrada1->text().toInt();
    if (codigo <= 0 || !LeerRegistro1(kFichero, codigo)) return false;
    if (!ui::Avisos().Confirmar(QStringLiteral("¿Está seguro que desea borrar el registro?"), QString(), false))
        return false;
    BorrarRegistro1(kFichero, codigo);
    Refrescar();
    Nuevo();
    return true;
}

void TF01::Nuevo() {
    Entrada1->clear();
    Entrada2->clear();
    Tipo->setCurrentIndex(0);
    Entrada1->setFocus();
}

void TF01::Refrescar() {
    Tabla1->setRowCount(0);
    if (!ObtenerAplicacion() || !ObtenerAplicacion()->YaAbierta) return;
    auto consulta = AbrirConsultaFichero(kFichero, QStringLiteral("COD"), QStringLiteral("COD,NOM,TIPO"), QString());
    for (; consulta && !consulta->Eof(); consulta->Next()) {
        const int fila = Tabla1->rowCount();
        Tabla1->insertRow(fila);
        const int tipo = consulta->Valor(QStringLiteral("TIPO")).toInt();
        Tabla1->setItem(fila, 0, new QTableWidgetItem(consulta->Valor(QStringLiteral("COD")).toString()));
        Tabla1->setItem(fila, 1, new QTableWidgetItem(consulta->Valor(QStringLiteral("NOM")).toString()));
        Tabla1->setItem(fila, 2, new QTableWidgetItem(tipo > 0 && tipo < Tipo->count() ? Tipo->itemText(tipo) : QString()));
    }
    CerrarConsulta(consulta);
}

void TF01::FilaElegida(int fila) {
    if (const QTableWidgetItem* item = Tabla1->item(fila, 0)) Leer(item->text().toInt());
}

}  // namespace vkt
