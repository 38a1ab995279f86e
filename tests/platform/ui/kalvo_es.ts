<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>Kalvo</name>
    <message>
        <source>Gravar</source>
        <translation>Grabar</translation>
    </message>
</context>
<context>
    <name>tst_data_screen::ItemScreen</name>
    <message>
        <source>Sigla</source>
        <translation>Abreviatura</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Tipo</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Procedência</source>
        <translation>Procedencia</translation>
    </message>
    <message>
        <source>Faixas Aceitas</source>
        <translation>Rangos Aceptados</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
</context>
</TS>
