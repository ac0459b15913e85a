<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="uk_UA" sourcelanguage="ru_RU">
<context>
    <name>DocumentLeftOpen</name>
    <message>
        <source>Нефискальный чек остался открытым.
Закрыть его сейчас?</source>
        <translation>Нефіскальний чек залишився відкритим.
Закрити його зараз?</translation>
    </message>
    <message>
        <source>Чек остался открытым.
Аннулировать его сейчас?</source>
        <translation>Чек залишився відкритим.
Анулювати його зараз?</translation>
    </message>
    <message>
        <source>Чек не закрыт</source>
        <translation>Чек не закрито</translation>
    </message>
    <message>
        <source>Чек остался открытым. Закрыть или аннулировать его можно позже: меню «Продажа», пункт «Аннулирование и закрытие чека».</source>
        <translation>Чек залишився відкритим. Закрити або анулювати його можна пізніше: меню «Продаж», пункт «Анулювання і закриття чека».</translation>
    </message>
    <message>
        <source>Ошибка закрытия чека</source>
        <translation>Помилка закриття чека</translation>
    </message>
    <message>
        <source>Ошибка аннулирования</source>
        <translation>Помилка анулювання</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка закрыиия чека!</source>
        <translation>Тайм-аут пристрою! Помилка закриття чека!</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка аннулирования!</source>
        <translation>Тайм-аут пристрою! Помилка анулювання!</translation>
    </message>
    <message>
        <source>Нефискальный чек закрыт.</source>
        <translation>Нефіскальний чек закрито.</translation>
    </message>
    <message>
        <source>Чек аннулирован.</source>
        <translation>Чек анульовано.</translation>
    </message>
</context>
<context>
    <name>FastExchange</name>
    <message>
        <source>Ускоренный обмен (115200)</source>
        <translation>Прискорений обмін (115200)</translation>
    </message>
    <message>
        <source>Ускоренный обмен:
  %1</source>
        <translation>Прискорений обмін:
  %1</translation>
    </message>
</context>
<context>
    <name>KasmonApplication</name>
    <message>
        <source>Непредвиденная ошибка.</source>
        <translation>Непередбачена помилка.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Выбор языка не сохранен: %1</source>
        <translation>Вибір мови не збережено: %1</translation>
    </message>
    <message>
        <source>Язык интерфейса изменится при следующем запуске Kasmon.</source>
        <translation>Мова інтерфейсу зміниться під час наступного запуску Kasmon.</translation>
    </message>
</context>
<context>
    <name>Text</name>
    <message>
        <source>Текст «%1» содержит символы, которые регистратор не может напечатать.</source>
        <translation>Текст «%1» містить символи, які реєстратор не може надрукувати.</translation>
    </message>
    <message>
        <source>«%1» не является числом.</source>
        <translation>«%1» не є числом.</translation>
    </message>
    <message>
        <source>«%1»: «%2» - слишком большое значение, не более %3.</source>
        <translation>«%1»: «%2» - занадто велике значення, не більше %3.</translation>
    </message>
</context>
<context>
    <name>ui::Window</name>
    <message>
        <source>Таймаут устройства! Ошибка!</source>
        <translation>Тайм-аут пристрою! Помилка!</translation>
    </message>
    <message>
        <source>«%1»: «%2» не является целым числом от %3 до %4.</source>
        <translation>«%1»: «%2» не є цілим числом від %3 до %4.</translation>
    </message>
</context>
</TS>
