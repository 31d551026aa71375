#pragma once
// Opening windows at a record, the F4 look-up of a code box and the small
// modal prompts. Windows are reached by name through the window registry and
// talk through their properties.

#include <QString>

class QLineEdit;
class QWidget;

// Opens a new instance of a master, document or treasury window at a record.
void AbrirFicha(const QString& nombre, const QString& codigo, const QString& tipoDocumento);
// The notes of a record of a master table ("Articulos", "Clientes",
// "Proveedores", "Representantes", "Empleados", "Obras"), modal over padre.
void AbrirAnotaciones(const QString& fichero, const QString& codigo, QWidget* padre = nullptr);
// The SMS sender with that number as its only recipient: modal (the opener
// waits until it closes), or left open beside the opener.
void AbrirEnvioSMS(const QString& destinatario, bool modal = true);
// The window that edits a document type ("" for any other text).
QString FormularioDeDocumento(const QString& tipoDocumento);
// Runs the look-up window over a table and writes the chosen code and name
// into the two boxes; the code box's leave check then runs on the new code.
void AbrirBuscar(QWidget* caja, QWidget* descripcion, const QString& tabla, const QString& campo1,
                 const QString& campo2, bool actualiza, const QString& campoBusqueda = QString(),
                 bool seleccionMultiple = false);
// The look-up window over a table, searched by campo2 (or campoBusqueda
// when given), one row chosen: its code and name; false when nothing was
// chosen. With actualiza the list is filled as the window opens.
bool ElegirEnBuscar(QWidget* padre, const QString& tabla, const QString& campo1, const QString& campo2, QString& resultado1,
                    QString& resultado2, const QString& campoBusqueda = QString(), bool actualiza = false);
// The articles' look-up with multiple selection, composite articles left out
// when sinCompuestos: the references ticked, else the one chosen; none when
// nothing was chosen. aviso names the look-up when it is not there.
QStringList ElegirArticulos(QWidget* padre, const QString& aviso, bool sinCompuestos);
// The typed password, "" when cancelled.
QString PedirContrasena(const QString& pregunta, const QString& titulo, const QString& defecto = QString());
// The series directly followed by the number, "" when cancelled.
QString PedirSerieNumero(const QString& pregunta, const QString& titulo, const QString& defecto1,
                         const QString& defecto2);
// Lets the user choose a folder for a folder box.
void ElegirCarpeta(QWidget* caja);
