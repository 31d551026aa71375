/*
 * Keeps the receipts tab of an invoice window in step with the boxes on screen and the table of
 * stored receipts. A new document's schedule is computed from the boxes into filas_, shown, and
 * written by Escribir on its first save; a stored document's rows are read by Leer straight into
 * the list, leaving filas_ empty. Saving or deleting a stored document goes in stages that share
 * fields: a question before the transaction records the answer and a step inside it acts on that
 * answer. After a save, AvisarApartados reports what was left alone.
 */
#include "documents/design/PestanaVencimientos.h"

#include "banking/remesa.h"
#include "calc/modTotales.h"
#include "core/modFormato.h"
#include "core/modMensajes.h"
#include "core/modVariablesPublicas.h"
#include "documents/design/ListaRecibos.h"
#include "documents/design/frmDocumento.h"
#include "gui/modAperturas.h"
#include "platform/db/BaseDatos.h"
#include "platform/db/Consulta.h"
#include "platform/ui/Interfaz.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QTreeWidget>
#include <algorithm>

namespace {

QString TextoImporte(const exacto::Decimal& x) { return FormatearValor(db::Valor(x.ADoble()), gMonedaPrincipal); }

}  // namespace

// The window is parent of the widgets and context of the connections, whose lambdas capture this
// object, so it must stay at the same address while the window can still send those signals.
PestanaVencimientos::PestanaVencimientos(frmDocumento& ventana, QGridLayout* rejilla, Cajas cajas, const QString& consejoMostrar,
                                         const QString& consejoImprimir, QLabel* suma, QLabel* pendiente)
    : ventana_(ventana), cajas_(cajas), suma_(suma), pendiente_(pendiente) {
    lista = CrearListaRecibos(&ventana);
    QObject::connect(lista, &QTreeWidget::itemDoubleClicked, &ventana, [this] { Proteger([&] { Abrir(); }); });
    // The list fills the tab it is given; it does not make the tabs taller
    // than the others need, which would take the room of the lines.
    lista->setSizePolicy(lista->sizePolicy().horizontalPolicy(), QSizePolicy::Ignored);
    rejilla->addWidget(lista, 0, 0, 3, 1);
    btnMostrar = new QPushButton(QStringLiteral("..."), &ventana);
    btnMostrar->setObjectName(QStringLiteral("btnBuscar_9"));
    btnMostrar->setToolTip(consejoMostrar);
    QObject::connect(btnMostrar, &QPushButton::clicked, &ventana, [this] { Proteger([&] { Abrir(); }); });
    btnImprimir = new QPushButton(QStringLiteral("..."), &ventana);
    btnImprimir->setObjectName(QStringLiteral("btnBuscar_10"));
    btnImprimir->setToolTip(consejoImprimir);
    QObject::connect(btnImprimir, &QPushButton::clicked, &ventana, [this] { Proteger([&] { ImprimirSeleccionado(); }); });
    rejilla->addWidget(btnMostrar, 0, 1);
    rejilla->addWidget(btnImprimir, 1, 1);
}

// Looked up from the window's document name on each call, not kept, so it follows the kind the
// window has at that moment. Both an unknown name and a kind without a receipts table give
// nullptr.
const tipos::TablaMovimientos* PestanaVencimientos::Tabla() const {
    const tipos::TipoDocumento* t = tipos::TipoDe(ventana_.NombreDocumento);
    return t ? TablaCalendario(t->id) : nullptr;
}

// Gathers what the schedule calculations need from the texts on screen, so unsaved edits count.
// Box 8 is the payment method and label 8 of etiImportes the total; without that label the total
// keeps its default. Callers pass 0 as the number when no stored document is involved or only the
// total is wanted.
DatosVencimientos PestanaVencimientos::DatosPantalla(std::int32_t numero) const {
    DatosVencimientos d;
    const tipos::TipoDocumento* t = tipos::TipoDe(ventana_.NombreDocumento);
    d.documento = t ? t->id : tipos::Documento::FacturasVenta;
    d.numero = numero;
    d.fecha = AFecha(ventana_.Texto(cajas::kFecha));
    d.formaPago = ALargo(ventana_.Texto(8));
    d.titular = db::Valor::Largo(ALargo(ventana_.Texto(cajas_.parte)));
    if (cajas_.obra >= 0) d.obra = db::Valor::Largo(ALargo(ventana_.Texto(cajas_.obra)));
    const auto it = ventana_.etiImportes.find(8);
    // The total as shown: its text's exact decimal.
    if (it != ventana_.etiImportes.end()) d.total = exacto::Decimal::DeDoble(ADoble(it->second->text()));
    return d;
}

// The result stays in filas_ as well as in the list, because Escribir stores filas_ and does not
// compute it again. Without a payment method or a table it becomes empty, which also clears the
// rows of an earlier calculation.
void PestanaVencimientos::Calcular() {
    filas_ = ventana_.Texto(8).isEmpty() || !Tabla() ? std::vector<Vencimiento>{} : CalcularVencimientos(DatosPantalla(0));
    Mostrar(filas_);
}

void PestanaVencimientos::TotalesMostrados(bool conTotales) {
    // Without totals the schedule is emptied even while a stored document is being shown. With
    // them it is computed unless the cycle is showing one; a window without a cycle counts as not
    // showing.
    if (!conTotales) Vaciar();
    else if (const CicloDocumento* c = ventana_.Ciclo(); !c || !c->Mostrando()) Calcular();
}

void PestanaVencimientos::Vaciar() {
    filas_.clear();
    Mostrar(filas_);
}

void PestanaVencimientos::Mostrar(const std::vector<Vencimiento>& filas) {
    MostrarVencimientos(lista, filas);
    Sumar();
}

// Puts the stored rows in the list only. filas_ is emptied first so that a schedule computed for
// another document cannot remain there for a later Escribir.
void PestanaVencimientos::Leer(std::int32_t numero) {
    filas_.clear();
    lista->clear();
    if (const tipos::TablaMovimientos* t = Tabla()) {
        db::Consulta c(BaseDatosCompartida(),
                       db::SentenciaSql("SELECT %1, \"Vencimiento\", \"Importe\", \"Moneda\", \"Estado\", \"Banco\", \"Domicilio Banco\", "
                                        "\"Entidad\", \"Sucursal\", \"DC\", \"Cuenta\", \"IBAN\" FROM %2 WHERE \"Factura\" = ? ORDER BY 1",
                                        {db::Identificador::De(t->clave), db::Identificador::De(t->nombre)}),
                       {db::Valor::Largo(numero)});
        while (c.Paso()) {
            auto* item = new QTreeWidgetItem(lista);
            item->setText(0, c.Texto(0));
            item->setText(1, FormatearValor(c.Columna(1)));
            // Shown in its own currency; it counts in the main one, as the corrected-invoice check counts it.
            item->setText(2, FormatearValor(c.Columna(2), static_cast<int>(c.Entero(3))));
            PonerImportePrincipal(item, ImporteReciboPrincipal(c.Columna(2), c.Columna(3)));
            item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
            // Query columns 4 to 11, Estado to IBAN, go one place to the left, into list columns 3
            // to 10. The currency in query column 3 has no list column; it only formats and
            // converts the amount.
            for (int k = 4; k <= 11; ++k) item->setText(k - 1, FormatearValor(c.Columna(k)));
        }
    }
    if (lista->topLevelItemCount() > 0) lista->setCurrentItem(lista->topLevelItem(0));
    Sumar();
}

// Works from the list and the total label as they stand, so it must run after either changes. The
// pending amount turns negative when the rows exceed the total: a total of 100 with rows adding up
// to 120 gives -20.
void PestanaVencimientos::Sumar() {
    const exacto::Decimal suma = SumaListaRecibos(lista);
    const auto it = ventana_.etiImportes.find(8);
    const exacto::Decimal total = it != ventana_.etiImportes.end() ? exacto::Decimal::DeDoble(ADoble(it->second->text())) : exacto::Decimal();
    suma_->setText(TextoImporte(suma));
    pendiente_->setText(TextoImporte(total - suma));
}

void PestanaVencimientos::Abrir() {
    QTreeWidgetItem* item = lista->currentItem();
    const tipos::TablaMovimientos* t = Tabla();
    if (!item || !t) return;
    AbrirFicha(QStringLiteral("frmRecibosPagos"), item->text(0), t->nombre);
}

void PestanaVencimientos::ImprimirSeleccionado() {
    QTreeWidgetItem* item = lista->currentItem();
    const tipos::TablaMovimientos* t = Tabla();
    CicloDocumento* ciclo = ventana_.Ciclo();
    // From here on the row, its table and the cycle are all needed. The format is looked up before
    // any message, so a table with no print format ends the command silently.
    if (!item || !t || !ciclo) return;
    db::Consulta c(BaseDatosCompartida(),
                   "SELECT \"Codigo\", \"Descripcion\" FROM \"Formatos Impresion Documentos\" WHERE \"Fichero\" = ? "
                   "ORDER BY \"Codigo\"",
                   {db::Valor(t->nombre)});
    if (!c.Paso()) return;
    const auto codigo = static_cast<std::int32_t>(c.Entero(0));
    const QString formato = FormatearValor(c.Columna(0)) + QStringLiteral(" - ") + c.Texto(1);
    const QString palabra = ciclo->textos()[1];
    // While the document is being created its rows are only proposed and not stored, so there is
    // no receipt to print yet; the user is told to save first.
    if (ciclo->enAlta()) {
        ui::Actual().Mensaje(QStringLiteral("No existe ninguna ") + palabra + QStringLiteral(" activa.") + QLatin1Char('\n') +
                                 QStringLiteral("Debe de guardar la ") + palabra + QStringLiteral(" que se está creando."),
                             ui::Botones::Aceptar, ui::Icono::Informacion, ventana_.Titulo());
        return;
    }
    // Runs after the check for a new document and before printing; a true answer abandons the
    // print.
    if (ciclo->pregunta_guardar()) return;
    ventana_.Imprimir(t->nombre, codigo, item->text(0), formato);
}

bool PestanaVencimientos::Tecla(int tecla, Qt::KeyboardModifiers m) {
    if (m != Qt::NoModifier || (tecla != Qt::Key_F6 && tecla != Qt::Key_F8)) return false;
    // With an empty list the key is still reported as taken, so the caller does not go on to use
    // it for something else.
    if (lista->topLevelItemCount() == 0) return true;
    if (tecla == Qt::Key_F6) Abrir();
    else ImprimirSeleccionado();
    return true;
}

// Stores the schedule last computed, under the number the document has now received; filas_ itself
// was computed with number 0. The notes of an earlier save are cleared first, or AvisarApartados
// would report them after this one.
void PestanaVencimientos::Escribir(std::int32_t numero) const {
    apartados_.clear();
    apartadosTomados_.clear();
    sinSustituir_.clear();
    EscribirVencimientos(DatosPantalla(numero), filas_);
}

// A kind without a table gives no rows. PreguntarSustituir relies on this: once it has found rows,
// it dereferences Tabla() without checking it.
std::vector<VencimientoGuardado> PestanaVencimientos::LeerGuardados(std::int32_t numero) const {
    const tipos::TablaMovimientos* t = Tabla();
    return t ? LeerVencimientosGuardados(*t, numero) : std::vector<VencimientoGuardado>{};
}

// Rounded to the main currency's decimals because the comparison with the stored rows' sum is
// exact, and a stray digit beyond them would count as a difference.
exacto::Decimal PestanaVencimientos::TotalPantalla() const {
    return RedondeoMoneda(DatosPantalla(0).total, gMonedaPrincipal);
}

// The answer and the notes are reset before anything else, so each early return leaves sustituir_
// false and the later Sustituir changes nothing.
void PestanaVencimientos::PreguntarSustituir(std::int32_t numero, const QString& documento) {
    sustituir_ = false;
    ofrecidos_.clear();
    apartados_.clear();
    apartadosTomados_.clear();
    sinSustituir_.clear();
    const std::vector<VencimientoGuardado> guardados = LeerGuardados(numero);
    if (guardados.empty()) return;
    exacto::Decimal suma;
    bool libres = false;
    for (const VencimientoGuardado& g : guardados) {
        suma += g.importe;
        libres = libres || g.libre;
    }
    const exacto::Decimal total = TotalPantalla();
    // Stored rows of 60.50 and 60.50 against a total of 121.00 end here without a question, even
    // if the payment method or a date on screen has changed: only the amounts are compared.
    if (suma == total) return;
    const QString plural = PalabraVencimiento(*Tabla(), true);
    QString texto = QStringLiteral("El total de la ") + documento + QStringLiteral(" (") + TextoImporte(total) +
                    QStringLiteral(") no coincide con la suma de sus ") + plural + QStringLiteral(" (") + TextoImporte(suma) +
                    QStringLiteral(").");
    const QString pagados = FraseVencimientosPagados(*Tabla(), guardados);
    // Chooses singular or plural for the rows that are neither free nor taken by a running
    // remittance. With one paid, one taken and two free rows the count is 1, giving "y se
    // mantiene."; the taken row gets its own sentence below.
    const bool uno =
        std::count_if(guardados.begin(), guardados.end(), [](const VencimientoGuardado& g) { return !g.libre && !g.tomado; }) == 1;
    if (!pagados.isEmpty()) texto += QLatin1Char('\n') + pagados + (uno ? QStringLiteral(" y se mantiene.") : QStringLiteral(" y se mantienen."));
    const QStringList tomados = VencimientosTomados(guardados);
    if (!tomados.isEmpty())
        texto += QLatin1Char('\n') + FraseVencimientosTomados(*Tabla(), tomados,
                                                               tomados.size() == 1 ? QStringLiteral(" y se mantiene.")
                                                                                   : QStringLiteral(" y se mantienen."));
    // With no free row there is nothing to replace, so the difference is only announced and no
    // question is asked.
    if (!libres) {
        ui::Actual().Mensaje(texto, ui::Botones::Aceptar, ui::Icono::Exclamacion, ventana_.Titulo());
        return;
    }
    // Nothing left to charge, or no schedule to put in their place: not offered.
    if (const QString motivo = FraseSinSustitucion(*Tabla(), CalcularSustitucion(DatosPantalla(numero), guardados), QStringLiteral(" se mantienen"));
        !motivo.isEmpty()) {
        ui::Actual().Mensaje(texto + QLatin1Char('\n') + motivo, ui::Botones::Aceptar, ui::Icono::Exclamacion, ventana_.Titulo());
        return;
    }
    texto += QLatin1Char('\n') + QStringLiteral("¿Desea sustituir los ") + plural +
             QStringLiteral(" pendientes por los vencimientos de la forma de pago?");
    sustituir_ = ui::Actual().Mensaje(texto, ui::Botones::SiNo, ui::Icono::Pregunta, ventana_.Titulo()) == ui::Respuesta::Si;
    // The numbers offered are remembered only on Yes. Sustituir compares them with the rows it
    // finds later to tell which ones changed in between.
    if (sustituir_)
        for (const VencimientoGuardado& g : guardados)
            if (g.libre) ofrecidos_.push_back(g.numero);
}

// Acts only after a Yes in PreguntarSustituir, and belongs inside the save's transaction so that
// the deletes and the new rows stand or fall together. It is const, and what it finds out goes
// into the mutable notes that AvisarApartados reads.
void PestanaVencimientos::Sustituir(std::int32_t numero) const {
    const tipos::TablaMovimientos* t = Tabla();
    apartados_.clear();
    apartadosTomados_.clear();
    sinSustituir_.clear();
    if (!sustituir_ || !t) return;
    // Read again here: a row paid or remitted since the question stays, and
    // so does one another program's remittance has taken since.
    const std::vector<VencimientoGuardado> guardados = LeerGuardados(numero);
    std::vector<std::int32_t> libres, tomados;
    for (const VencimientoGuardado& g : guardados) {
        if (g.libre) libres.push_back(g.numero);
        if (g.tomado) tomados.push_back(g.numero);
    }
    // Sorts the offered rows that are no longer free. If 11, 12 and 13 were offered and now 11 is
    // free, 12 is taken and 13 is paid or gone, then 12 goes to apartadosTomados_ and 13 to
    // apartados_; 11 needs no note.
    for (std::int32_t n : ofrecidos_) {
        if (std::find(libres.begin(), libres.end(), n) != libres.end()) continue;
        if (std::find(tomados.begin(), tomados.end(), n) != tomados.end()) apartadosTomados_ << QString::number(n);
        else apartados_.push_back(n);
    }
    // Returns after the notes are filled, so the user still learns why nothing was replaced.
    if (libres.empty()) return;
    // The replacement is worked out from these rows before any is deleted:
    // with nothing left to charge, or no schedule, the pending rows stay.
    const DatosVencimientos d = DatosPantalla(numero);
    const SustitucionVencimientos s = CalcularSustitucion(d, guardados);
    if (s.motivo != SustitucionVencimientos::Motivo::Sustituir) {
        sinSustituir_ = FraseSinSustitucion(*t, s, QStringLiteral(" no se han sustituido"));
        return;
    }
    db::BaseDatos& bd = BaseDatosCompartida();
    // Deletes the rows free at this reading, the same ones the replacement was worked out from,
    // rather than the list of offered numbers. Using ofrecidos_ here would delete rows paid since
    // the question.
    for (std::int32_t n : libres)
        bd.Execute(db::SentenciaSql("DELETE FROM %1 WHERE %2 = ?", {db::Identificador::De(t->nombre), db::Identificador::De(t->clave)}),
                   {db::Valor::Largo(n)});
    EscribirVencimientos(d, s.filas);
}

// Each note is cleared once its text has been built, so it is shown a single time. A save that
// left no notes shows no message.
void PestanaVencimientos::AvisarApartados() {
    if ((apartados_.empty() && apartadosTomados_.isEmpty() && sinSustituir_.isEmpty()) || !Tabla()) return;
    QStringList numeros;
    for (std::int32_t n : apartados_) numeros << QString::number(n);
    apartados_.clear();
    QStringList textos;
    if (!numeros.isEmpty())
        textos << FraseVencimientos(*Tabla(), numeros, QStringLiteral(" ha cambiado entretanto y no se ha sustituido."),
                                    QStringLiteral(" han cambiado entretanto y no se han sustituido."));
    if (!apartadosTomados_.isEmpty())
        textos << FraseVencimientosTomados(*Tabla(), apartadosTomados_,
                                           apartadosTomados_.size() == 1 ? QStringLiteral(" y no se ha sustituido.")
                                                                         : QStringLiteral(" y no se han sustituido."));
    apartadosTomados_.clear();
    if (!sinSustituir_.isEmpty()) textos << sinSustituir_;
    sinSustituir_.clear();
    ui::Actual().Mensaje(textos.join(QLatin1Char('\n')), ui::Botones::Aceptar, ui::Icono::Informacion, ventana_.Titulo());
}

// The return value says only whether the delete may go on, not what the user answered: both Yes
// and No give true, and the answer is handed to baja_ for Eliminar.
bool PestanaVencimientos::PreguntarEliminar(const QString& pregunta, std::int32_t numero) {
    // The window's kind is known by now.
    baja_ = BajaVencimientos(Tabla());
    // Called before the question because the rows it returns decide whether the delete is refused
    // and which paid ones the text names.
    const std::vector<VencimientoGuardado> guardados = baja_.Preguntar(numero);
    // Its receipts cannot go while a remittance takes them, nor can it leave
    // them in the file charged for an invoice no longer there.
    if (const QStringList tomados = VencimientosTomados(guardados); !tomados.isEmpty()) {
        ui::Actual().Mensaje(FraseNoEliminable(*Tabla(), tomados), ui::Botones::Aceptar, ui::Icono::Exclamacion, ventana_.Titulo());
        return false;
    }
    const QString pagados = Tabla() ? FraseVencimientosPagados(*Tabla(), guardados) : QString();
    const QString texto = pagados.isEmpty() ? pregunta : pagados + QStringLiteral(".") + QLatin1Char('\n') + pregunta;
    baja_.Responder(ui::Actual().Mensaje(texto, ui::Botones::SiNo, ui::Icono::Pregunta, ventana_.Titulo()) == ui::Respuesta::Si);
    return true;
}

// Needs PreguntarEliminar to have run first, since baja_ holds the table and the answer from
// there. The cycle supplies the noun for the document, with "factura" when the window has none.
void PestanaVencimientos::Eliminar(std::int32_t numero) const {
    baja_.Eliminar(numero, ventana_.Ciclo() ? ventana_.Ciclo()->textos()[1] : QStringLiteral("factura"));
}
