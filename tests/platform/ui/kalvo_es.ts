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
</TS>
