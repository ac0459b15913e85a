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
    <name>TForm10</name>
    <message>
        <source>Информация о свободных ресурсах и статусе</source>
        <translation>Інформація про вільні ресурси і статус</translation>
    </message>
    <message>
        <source>Разрешение фискализации</source>
        <translation>Дозвіл фіскалізації</translation>
    </message>
    <message>
        <source>Разрешение записи заводского номера </source>
        <translation>Дозвіл запису заводського номера </translation>
    </message>
    <message>
        <source>Разрешение записи фискального номера </source>
        <translation>Дозвіл запису фіскального номера </translation>
    </message>
    <message>
        <source>Разрешение записи налогового номера</source>
        <translation>Дозвіл запису податкового номера</translation>
    </message>
    <message>
        <source>Разрешение записи комплекта налоговых ставок</source>
        <translation>Дозвіл запису комплекту податкових ставок</translation>
    </message>
    <message>
        <source>Разрешение записи пароля доступа к ФП</source>
        <translation>Дозвіл запису пароля доступу до ФП</translation>
    </message>
    <message>
        <source>Сделать отчет</source>
        <translation>Зробити звіт</translation>
    </message>
    <message>
        <source>Состояние регистратора</source>
        <translation>Стан реєстратора</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Количество аварийных обнулений:</source>
        <translation>Кількість аварійних обнулень:</translation>
    </message>
    <message>
        <source>Свободно фискальных отчетов:</source>
        <translation>Вільно фіскальних звітів:</translation>
    </message>
    <message>
        <source>Дата открытия смены:</source>
        <translation>Дата відкриття зміни:</translation>
    </message>
    <message>
        <source>Время открытия смены:</source>
        <translation>Час відкриття зміни:</translation>
    </message>
    <message>
        <source>Свободно записей в базе товаров:</source>
        <translation>Вільно записів у базі товарів:</translation>
    </message>
    <message>
        <source>Свободно чеков:</source>
        <translation>Вільно чеків:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>%1 - Успешно!</source>
        <translation>%1 - Успішно!</translation>
    </message>
</context>
<context>
    <name>TForm38</name>
    <message>
        <source>Ошибка! Таймаут устройства!</source>
        <translation>Помилка! Тайм-аут пристрою!</translation>
    </message>
    <message>
        <source>Техническое обслуживание</source>
        <translation>Технічне обслуговування</translation>
    </message>
    <message>
        <source>Установить сообщение о техническом обслуживании</source>
        <translation>Встановити повідомлення про технічне обслуговування</translation>
    </message>
    <message>
        <source>Введенное сообщение будет использовано при напоминании о ТО, если <byte value="xd"/>
Вы не ввели текст, то сообщения не будет перезаписано в РРО.</source>
        <translation>Введене повідомлення буде використано для нагадування про ТО; якщо <byte value="xd"/>
ви не ввели текст, повідомлення в РРО не буде перезаписано.</translation>
    </message>
    <message>
        <source>Напоминание о техническом обслуживании</source>
        <translation>Нагадування про технічне обслуговування</translation>
    </message>
    <message>
        <source>Маска события</source>
        <translation>Маска події</translation>
    </message>
    <message>
        <source>напоминание сделается один раз после включения регистратора</source>
        <translation>нагадування спрацює один раз після увімкнення реєстратора</translation>
    </message>
    <message>
        <source>вывести сообщение на дисплей </source>
        <translation>вивести повідомлення на дисплей </translation>
    </message>
    <message>
        <source>вывести сообщение на принтер</source>
        <translation>вивести повідомлення на принтер</translation>
    </message>
    <message>
        <source>дождаться нажатия клавиши регистратора</source>
        <translation>дочекатися натискання клавіші реєстратора</translation>
    </message>
    <message>
        <source>звуковой сигнал</source>
        <translation>звуковий сигнал</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Встановити</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Прочитати</translation>
    </message>
    <message>
        <source>Отчет</source>
        <translation>Звіт</translation>
    </message>
    <message>
        <source>Старый пароль:</source>
        <translation>Старий пароль:</translation>
    </message>
    <message>
        <source>Новый пароль:</source>
        <translation>Новий пароль:</translation>
    </message>
    <message>
        <source>Повторить новый пароль:</source>
        <translation>Повторіть новий пароль:</translation>
    </message>
    <message>
        <source>Дата события:</source>
        <translation>Дата події:</translation>
    </message>
    <message>
        <source>Напоминать за </source>
        <translation>Нагадувати за </translation>
    </message>
    <message>
        <source>дней.</source>
        <translation>днів.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Старый пароль</source>
        <translation>Старий пароль</translation>
    </message>
    <message>
        <source>Новый пароль</source>
        <translation>Новий пароль</translation>
    </message>
    <message>
        <source>Неверный пароль. Попробуйте ещё раз!</source>
        <translation>Неправильний пароль. Спробуйте ще раз!</translation>
    </message>
    <message>
        <source>Напоминать за</source>
        <translation>Нагадувати за</translation>
    </message>
    <message>
        <source>Сообщение, строка %1</source>
        <translation>Повідомлення, рядок %1</translation>
    </message>
    <message>
        <source>«%1»: строка длиннее %2 символов.</source>
        <translation>«%1»: рядок довший за %2 символів.</translation>
    </message>
    <message>
        <source>Добавить строку во временный буфер</source>
        <translation>Додати рядок до тимчасового буфера</translation>
    </message>
    <message>
        <source>Установить информацию о сервисном обслуживании</source>
        <translation>Встановити інформацію про сервісне обслуговування</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Чтение информации о напоминании сервисного обслуживания</source>
        <translation>Читання інформації про нагадування сервісного обслуговування</translation>
    </message>
    <message>
        <source>Отчет об напоминании ТО</source>
        <translation>Звіт про нагадування ТО</translation>
    </message>
</context>
<context>
    <name>TForm39</name>
    <message>
        <source>Служебные счетчики</source>
        <translation>Службові лічильники</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Прочитати</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Встановити</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Служебный счетчик:</source>
        <translation>Службовий лічильник:</translation>
    </message>
    <message>
        <source>Значение:</source>
        <translation>Значення:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Чтение служебных счетчиков</source>
        <translation>Читання службових лічильників</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Значение</source>
        <translation>Значення</translation>
    </message>
    <message>
        <source>Установка служебных счетчиков</source>
        <translation>Встановлення службових лічильників</translation>
    </message>
</context>
<context>
    <name>TForm44</name>
    <message>
        <source>Состояние модема для </source>
        <translation>Стан модему для </translation>
    </message>
    <message>
        <source>Отчет состояния модема</source>
        <translation>Звіт про стан модему</translation>
    </message>
    <message>
        <source>Получить отчет</source>
        <translation>Отримати звіт</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Номер (ID_DEV) модема:</source>
        <translation>Номер (ID_DEV) модему:</translation>
    </message>
    <message>
        <source>Дата персонализации::</source>
        <translation>Дата персоналізації:</translation>
    </message>
    <message>
        <source>Ожидаемое время 
истечения 72 часов:</source>
        <translation>Очікуваний час 
закінчення 72 годин:</translation>
    </message>
    <message>
        <source>Время первого не переданного 
чека в модеме:</source>
        <translation>Час першого непереданого 
чека в модемі:</translation>
    </message>
    <message>
        <source>Количество чеков не 
переданных модему:</source>
        <translation>Кількість чеків, не 
переданих модему:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Состояние модема</source>
        <translation>Стан модему</translation>
    </message>
    <message>
        <source>Состояние модема:
  Данные, переданные регистратором, неверны</source>
        <translation>Стан модему:
  Дані, передані реєстратором, неправильні</translation>
    </message>
</context>
<context>
    <name>TForm45</name>
    <message>
        <source>Чтение ПО</source>
        <translation>Читання ПЗ</translation>
    </message>
    <message>
        <source>Чтение внутреннего ПО</source>
        <translation>Читання внутрішнього ПЗ</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>HEX файлы (*.HEX *.hex);;Все файлы (*.*)</source>
        <translation>Файли HEX (*.HEX *.hex);;Усі файли (*.*)</translation>
    </message>
</context>
<context>
    <name>TForm47</name>
    <message>
        <source>Тест денежного ящика</source>
        <translation>Тест грошової скриньки</translation>
    </message>
    <message>
        <source>Открыть ящик</source>
        <translation>Відкрити скриньку</translation>
    </message>
    <message>
        <source>Открыть доп. ящик</source>
        <translation>Відкрити дод. скриньку</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Время включения соленоида:</source>
        <translation>Час увімкнення соленоїда:</translation>
    </message>
    <message>
        <source>Задержка после выкл. соленоида:</source>
        <translation>Затримка після вимк. соленоїда:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды. Таймаут</source>
        <translation>Помилка виконання команди. Тайм-аут</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Не установлены параметры команды!</source>
        <translation>Не встановлено параметри команди!</translation>
    </message>
    <message>
        <source>Время включения соленоида</source>
        <translation>Час увімкнення соленоїда</translation>
    </message>
    <message>
        <source>Задержка после выкл. соленоида</source>
        <translation>Затримка після вимк. соленоїда</translation>
    </message>
</context>
<context>
    <name>TForm50</name>
    <message>
        <source>Значение ID_DEV (Hex): </source>
        <translation>Значення ID_DEV (Hex): </translation>
    </message>
    <message>
        <source>Ошибка выполнения команды. Таймаут</source>
        <translation>Помилка виконання команди. Тайм-аут</translation>
    </message>
    <message>
        <source>Установить и прочитать ID_DEV</source>
        <translation>Встановити і прочитати ID_DEV</translation>
    </message>
    <message>
        <source>Чтение IDDEV из</source>
        <translation>Читання IDDEV з</translation>
    </message>
    <message>
        <source>Из фискальной памяти</source>
        <translation>З фіскальної пам&apos;яті</translation>
    </message>
    <message>
        <source>Из карточки</source>
        <translation>З картки</translation>
    </message>
    <message>
        <source>Прочитать ID_DEV</source>
        <translation>Прочитати ID_DEV</translation>
    </message>
    <message>
        <source>Установить ID_DEV</source>
        <translation>Встановити ID_DEV</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Значение ID_DEV:</source>
        <translation>Значення ID_DEV:</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Чтение ID_DEV, код ошибки:
  %1</source>
        <translation>Читання ID_DEV, код помилки:
  %1</translation>
    </message>
    <message>
        <source>Чтение ID_DEV</source>
        <translation>Читання ID_DEV</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Не введён ID_DEV. Ошибка!</source>
        <translation>Не введено ID_DEV. Помилка!</translation>
    </message>
    <message>
        <source>Значение ID_DEV</source>
        <translation>Значення ID_DEV</translation>
    </message>
    <message>
        <source>«Значение ID_DEV»: «%1» не является целым числом от 0 до 4294967295.</source>
        <translation>«Значення ID_DEV»: «%1» не є цілим числом від 0 до 4294967295.</translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды установка ID_DEV. Таймаут</source>
        <translation>Помилка виконання команди встановлення ID_DEV. Тайм-аут</translation>
    </message>
</context>
<context>
    <name>TForm51</name>
    <message>
        <source>Состояние модема</source>
        <translation>Стан модему</translation>
    </message>
    <message>
        <source>Отчет состояния модема</source>
        <translation>Звіт про стан модему</translation>
    </message>
    <message>
        <source>Получить отчет</source>
        <translation>Отримати звіт</translation>
    </message>
    <message>
        <source>Печатать</source>
        <translation>Друкувати</translation>
    </message>
    <message>
        <source>Отправить данные на эквайер</source>
        <translation>Надіслати дані на еквайр</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Дата формирования  первого 
недоставленного документа:</source>
        <translation>Дата формування першого 
недоставленого документа:</translation>
    </message>
    <message>
        <source>Время формирования  первого 
недоставленного документа:</source>
        <translation>Час формування першого 
недоставленого документа:</translation>
    </message>
    <message>
        <source>Дата персонализации:</source>
        <translation>Дата персоналізації:</translation>
    </message>
    <message>
        <source>Время персонализации:</source>
        <translation>Час персоналізації:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Состояние модема:
  Данные, переданные регистратором, неверны</source>
        <translation>Стан модему:
  Дані, передані реєстратором, неправильні</translation>
    </message>
</context>
<context>
    <name>TForm53</name>
    <message>
        <source>Последний успешный сеанс связи с эквайером</source>
        <translation>Останній успішний сеанс зв&apos;язку з еквайром</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Виконати</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Дата:</source>
        <translation>Дата:</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Час:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>TForm57</name>
    <message>
        <source>Ошибка! Таймаут устройства!</source>
        <translation>Помилка! Тайм-аут пристрою!</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды. Таймаут</source>
        <translation>Помилка виконання команди. Тайм-аут</translation>
    </message>
    <message>
        <source>Проверка состояния удаленного доступа </source>
        <translation>Перевірка стану віддаленого доступу </translation>
    </message>
    <message>
        <source>Дата начала</source>
        <translation>Дата початку</translation>
    </message>
    <message>
        <source>Время начала</source>
        <translation>Час початку</translation>
    </message>
    <message>
        <source>Период повтор.</source>
        <translation>Період повтор.</translation>
    </message>
    <message>
        <source>Тип события</source>
        <translation>Тип події</translation>
    </message>
    <message>
        <source>Галс</source>
        <translation>Галс</translation>
    </message>
    <message>
        <source>Управление событиями</source>
        <translation>Керування подіями</translation>
    </message>
    <message>
        <source>Прочитать события</source>
        <translation>Прочитати події</translation>
    </message>
    <message>
        <source>Удалить событие</source>
        <translation>Видалити подію</translation>
    </message>
    <message>
        <source>Добавить событие</source>
        <translation>Додати подію</translation>
    </message>
    <message>
        <source>Дата начала события:</source>
        <translation>Дата початку події:</translation>
    </message>
    <message>
        <source>Время начала события:</source>
        <translation>Час початку події:</translation>
    </message>
    <message>
        <source>Период повторения события:</source>
        <translation>Період повторення події:</translation>
    </message>
    <message>
        <source>Тип события:</source>
        <translation>Тип події:</translation>
    </message>
    <message>
        <source>Всего запрограммировано
событий:</source>
        <translation>Усього запрограмовано
подій:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Индекс события:</source>
        <translation>Індекс події:</translation>
    </message>
    <message>
        <source>Прараметры сервера GPRS</source>
        <translation>Параметри сервера GPRS</translation>
    </message>
    <message>
        <source>DHCP включен</source>
        <translation>DHCP увімкнено</translation>
    </message>
    <message>
        <source>В минутах, не более 1440</source>
        <translation>У хвилинах, не більше 1440</translation>
    </message>
    <message>
        <source>В секундах, не более 3600</source>
        <translation>У секундах, не більше 3600</translation>
    </message>
    <message>
        <source>Формат - адрес IP</source>
        <translation>Формат - IP-адреса</translation>
    </message>
    <message>
        <source>Формат - число</source>
        <translation>Формат - число</translation>
    </message>
    <message>
        <source>DNS имя - не более %1 символов</source>
        <translation>DNS-ім&apos;я - не більше %1 символів</translation>
    </message>
    <message>
        <source>Использовать доменное имя</source>
        <translation>Використовувати доменне ім&apos;я</translation>
    </message>
    <message>
        <source>Прочитать настройки сети</source>
        <translation>Прочитати налаштування мережі</translation>
    </message>
    <message>
        <source>Установить настройки сети</source>
        <translation>Встановити налаштування мережі</translation>
    </message>
    <message>
        <source>Статический IP адрес:</source>
        <translation>Статична IP-адреса:</translation>
    </message>
    <message>
        <source>Маска подсети:</source>
        <translation>Маска підмережі:</translation>
    </message>
    <message>
        <source>Адрес шлюза:</source>
        <translation>Адреса шлюзу:</translation>
    </message>
    <message>
        <source>Периодичность связи (мин.):</source>
        <translation>Періодичність зв&apos;язку (хв):</translation>
    </message>
    <message>
        <source>Период повтора при неудачной попытке связи (сек.):</source>
        <translation>Період повтору після невдалої спроби зв&apos;язку (с):</translation>
    </message>
    <message>
        <source>Адрес сервера клиента:</source>
        <translation>Адреса сервера клієнта:</translation>
    </message>
    <message>
        <source>Порт  для удаленного доступа:</source>
        <translation>Порт для віддаленого доступу:</translation>
    </message>
    <message>
        <source>DNS имя сервера ГАЛС:</source>
        <translation>DNS-ім&apos;я сервера ГАЛС:</translation>
    </message>
    <message>
        <source>Чтение внутреннего лога</source>
        <translation>Читання внутрішнього журналу</translation>
    </message>
    <message>
        <source>Читать весь лог</source>
        <translation>Читати весь журнал</translation>
    </message>
    <message>
        <source>Читать лог</source>
        <translation>Читати журнал</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Зберегти</translation>
    </message>
    <message>
        <source>%v из %m</source>
        <translation>%v з %m</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Первая запись:</source>
        <translation>Перший запис:</translation>
    </message>
    <message>
        <source>Последняя запмсь:</source>
        <translation>Останній запис:</translation>
    </message>
    <message>
        <source>Всего в очереди:</source>
        <translation>Усього в черзі:</translation>
    </message>
    <message>
        <source>Ошибочных записей:</source>
        <translation>Помилкових записів:</translation>
    </message>
    <message>
        <source>Корректно считано:</source>
        <translation>Коректно зчитано:</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Команда чтения DNS </source>
        <translation>Команда читання DNS </translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>DNS имя сервера ГАЛС</source>
        <translation>DNS-ім&apos;я сервера ГАЛС</translation>
    </message>
    <message>
        <source>Некорректный IP-адрес. Ошибка!</source>
        <translation>Некоректна IP-адреса. Помилка!</translation>
    </message>
    <message>
        <source>Некорректный номер порта. Ошибка!</source>
        <translation>Некоректний номер порту. Помилка!</translation>
    </message>
    <message>
        <source>Команда установки DNS </source>
        <translation>Команда встановлення DNS </translation>
    </message>
    <message>
        <source>Ошибка! Настройка IP-адреса и порта сервера клиента</source>
        <translation>Помилка! Налаштування IP-адреси і порту сервера клієнта</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Ошибка чтения информации о событиях</source>
        <translation>Помилка читання інформації про події</translation>
    </message>
    <message>
        <source>Ошибка чтения информации о событии</source>
        <translation>Помилка читання інформації про подію</translation>
    </message>
    <message>
        <source>Неправильно выбранная строка!</source>
        <translation>Неправильно вибраний рядок!</translation>
    </message>
    <message>
        <source>Время начала и период повторения вводятся как ЧЧ:ММ.</source>
        <translation>Час початку і період повторення вводяться як ГГ:ХХ.</translation>
    </message>
    <message>
        <source>Ошибка добавления события</source>
        <translation>Помилка додавання події</translation>
    </message>
    <message>
        <source>Успешно! Событие добавлено!</source>
        <translation>Успішно! Подію додано!</translation>
    </message>
    <message>
        <source>Некорректный номер удаляемого сообщения!</source>
        <translation>Некоректний номер повідомлення для видалення!</translation>
    </message>
    <message>
        <source>Неправильный индекс события!</source>
        <translation>Неправильний індекс події!</translation>
    </message>
    <message>
        <source>Ошибка удаления события</source>
        <translation>Помилка видалення події</translation>
    </message>
    <message>
        <source>Успешно! Событие удалено!</source>
        <translation>Успішно! Подію видалено!</translation>
    </message>
    <message>
        <source>Первая запись</source>
        <translation>Перший запис</translation>
    </message>
    <message>
        <source>Последняя запмсь</source>
        <translation>Останній запис</translation>
    </message>
    <message>
        <source>Чтение длины очереди. Ошибка.</source>
        <translation>Читання довжини черги. Помилка.</translation>
    </message>
    <message>
        <source>Чтение длины очереди</source>
        <translation>Читання довжини черги</translation>
    </message>
    <message>
        <source>Чтение длины очереди. Таймаут</source>
        <translation>Читання довжини черги. Тайм-аут</translation>
    </message>
    <message>
        <source>Корректно считано: %1, ошибочных записей: %2.</source>
        <translation>Коректно зчитано: %1, помилкових записів: %2.</translation>
    </message>
    <message>
        <source>Чтение завершено!</source>
        <translation>Читання завершено!</translation>
    </message>
    <message>
        <source>
Чтение остановлено на записи %1. %2</source>
        <translation>
Читання зупинено на записі %1. %2</translation>
    </message>
</context>
<context>
    <name>TForm58</name>
    <message>
        <source>Ошибка! Таймаут устройства!</source>
        <translation>Помилка! Тайм-аут пристрою!</translation>
    </message>
    <message>
        <source>ВЕКР</source>
        <translation>ВЕКР</translation>
    </message>
    <message>
        <source>Параметры получателей</source>
        <translation>Параметри отримувачів</translation>
    </message>
    <message>
        <source>0 - юридическая лицо
1 - физическое лицо</source>
        <translation>0 - юридична особа
1 - фізична особа</translation>
    </message>
    <message>
        <source>Или фамилия</source>
        <translation>Або прізвище</translation>
    </message>
    <message>
        <source>Или имя</source>
        <translation>Або ім&apos;я</translation>
    </message>
    <message>
        <source>Или отчество</source>
        <translation>Або по батькові</translation>
    </message>
    <message>
        <source>Или налоговый номер или номер серии паспорта</source>
        <translation>Або податковий номер, або серія і номер паспорта</translation>
    </message>
    <message>
        <source>Установить параметры</source>
        <translation>Встановити параметри</translation>
    </message>
    <message>
        <source>Код описания:</source>
        <translation>Код опису:</translation>
    </message>
    <message>
        <source>Тип:</source>
        <translation>Тип:</translation>
    </message>
    <message>
        <source>Счет:</source>
        <translation>Рахунок:</translation>
    </message>
    <message>
        <source>Название банка:</source>
        <translation>Назва банку:</translation>
    </message>
    <message>
        <source>МФО банка:</source>
        <translation>МФО банку:</translation>
    </message>
    <message>
        <source>Код ЕДРПОМ:</source>
        <translation>Код ЄДРПОУ:</translation>
    </message>
    <message>
        <source>Печать дополнительных дневных отчетов</source>
        <translation>Друк додаткових денних звітів</translation>
    </message>
    <message>
        <source>0 - по отделам
1 - по операторам
2 - резерв
3 - параметры Ethernet-сети
4 - по получателям</source>
        <translation>0 - за відділами
1 - за операторами
2 - резерв
3 - параметри мережі Ethernet
4 - за отримувачами</translation>
    </message>
    <message>
        <source>Печать дополнительных отчетов</source>
        <translation>Друк додаткових звітів</translation>
    </message>
    <message>
        <source>Тип отчета:</source>
        <translation>Тип звіту:</translation>
    </message>
    <message>
        <source>Доп. парам. 1 (резерв)</source>
        <translation>Дод. парам. 1 (резерв)</translation>
    </message>
    <message>
        <source>Доп. парам. 2 (резерв)</source>
        <translation>Дод. парам. 2 (резерв)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Код описания</source>
        <translation>Код опису</translation>
    </message>
    <message>
        <source>Тип</source>
        <translation>Тип</translation>
    </message>
    <message>
        <source>Счет</source>
        <translation>Рахунок</translation>
    </message>
    <message>
        <source>Название банка</source>
        <translation>Назва банку</translation>
    </message>
    <message>
        <source>МФО банка</source>
        <translation>МФО банку</translation>
    </message>
    <message>
        <source>Код ЕДРПОМ</source>
        <translation>Код ЄДРПОУ</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Ошибка установки параметров получателей</source>
        <translation>Помилка встановлення параметрів отримувачів</translation>
    </message>
    <message>
        <source>Успешно! Параметры установлены!</source>
        <translation>Успішно! Параметри встановлено!</translation>
    </message>
    <message>
        <source>Тип отчета</source>
        <translation>Тип звіту</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Ошибка печати дополнительных отчетов
  %1</source>
        <translation>Помилка друку додаткових звітів
  %1</translation>
    </message>
    <message>
        <source>Ошибка печати дополнительных отчетов</source>
        <translation>Помилка друку додаткових звітів</translation>
    </message>
</context>
<context>
    <name>TForm62</name>
    <message>
        <source>Тест доступа к удаленным серверам</source>
        <translation>Тест доступу до віддалених серверів</translation>
    </message>
    <message>
        <source>Соединение обнаружено</source>
        <translation>З&apos;єднання виявлено</translation>
    </message>
    <message>
        <source>IP или DNS адрес:порт</source>
        <translation>IP- або DNS-адреса:порт</translation>
    </message>
    <message>
        <source>Тест доступа (TCP/IP) к удаленным  серверам</source>
        <translation>Тест доступу (TCP/IP) до віддалених серверів</translation>
    </message>
    <message>
        <source>Тестирование соединения с эквайером</source>
        <translation>Тестування з&apos;єднання з еквайром</translation>
    </message>
    <message>
        <source>Тестирование соединения с сервером удаленного доступа</source>
        <translation>Тестування з&apos;єднання із сервером віддаленого доступу</translation>
    </message>
    <message>
        <source>Тестирование соединения с облачным сервером продаж</source>
        <translation>Тестування з&apos;єднання з хмарним сервером продажів</translation>
    </message>
    <message>
        <source>Выполнить тест</source>
        <translation>Виконати тест</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Статус регистратора:</source>
        <translation>Статус реєстратора:</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
</context>
<context>
    <name>TForm64</name>
    <message>
        <source>неизвестно</source>
        <translation>невідомо</translation>
    </message>
    <message>
        <source>Тест безпроводного интерфейса</source>
        <translation>Тест бездротового інтерфейсу</translation>
    </message>
    <message>
        <source>Сетевой интерфейс</source>
        <translation>Мережевий інтерфейс</translation>
    </message>
    <message>
        <source>Выберите интерфейс для его настройки и тестирования</source>
        <translation>Виберіть інтерфейс для його налаштування і тестування</translation>
    </message>
    <message>
        <source>Интефейс WiFi</source>
        <translation>Інтерфейс WiFi</translation>
    </message>
    <message>
        <source>Интефейс GPRS</source>
        <translation>Інтерфейс GPRS</translation>
    </message>
    <message>
        <source>Запуск теста</source>
        <translation>Запуск тесту</translation>
    </message>
    <message>
        <source>Перед нажатием не забудьте настроить Сетевой интерфейс</source>
        <translation>Перед натисканням не забудьте налаштувати мережевий інтерфейс</translation>
    </message>
    <message>
        <source>Результат</source>
        <translation>Результат</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Вихід</translation>
    </message>
    <message>
        <source>Качество связи:</source>
        <translation>Якість зв&apos;язку:</translation>
    </message>
    <message>
        <source>Адрес эхо сервера:</source>
        <translation>Адреса ехо-сервера:</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>Объём передаваемых данных:</source>
        <translation>Обсяг даних для передавання:</translation>
    </message>
    <message>
        <source>в байтах, максимум 1 мегабайт.</source>
        <translation>у байтах, максимум 1 мегабайт.</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Время передачи-приема данных (мс):</source>
        <translation>Час передавання-приймання даних (мс):</translation>
    </message>
    <message>
        <source>Скорость передачи-приема данных (байт/сек):</source>
        <translation>Швидкість передавання-приймання даних (байт/с):</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Статус регистратора:</source>
        <translation>Статус реєстратора:</translation>
    </message>
    <message>
        <source>Информация о соединении</source>
        <translation>Інформація про з&apos;єднання</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Ждите</source>
        <translation>Зачекайте</translation>
    </message>
    <message>
        <source>не определена</source>
        <translation>не визначена</translation>
    </message>
</context>
<context>
    <name>TForm7</name>
    <message>
        <source>Бинарные файлы (*.bin *.BIN);;Все файлы (*.*)</source>
        <translation>Двійкові файли (*.bin *.BIN);;Усі файли (*.*)</translation>
    </message>
    <message>
        <source>Чтение/запись/обнуление фискальной памяти</source>
        <translation>Читання/запис/обнулення фіскальної пам&apos;яті</translation>
    </message>
    <message>
        <source>Читать флеш-память</source>
        <translation>Читати флеш-пам&apos;ять</translation>
    </message>
    <message>
        <source>Записать флеш-память</source>
        <translation>Записати флеш-пам&apos;ять</translation>
    </message>
    <message>
        <source>Обнулить флеш-память</source>
        <translation>Обнулити флеш-пам&apos;ять</translation>
    </message>
    <message>
        <source>Остановить</source>
        <translation>Зупинити</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Адрес начала данных (номер байта):</source>
        <translation>Адреса початку даних (номер байта):</translation>
    </message>
    <message>
        <source>Количество байтов для чтения.записи:</source>
        <translation>Кількість байтів для читання/запису:</translation>
    </message>
    <message>
        <source>Текущий адрес:</source>
        <translation>Поточна адреса:</translation>
    </message>
    <message>
        <source>Результат выполнения:</source>
        <translation>Результат виконання:</translation>
    </message>
    <message>
        <source>Статус регистратора:</source>
        <translation>Статус реєстратора:</translation>
    </message>
    <message>
        <source>Количество повторов при ошибке:</source>
        <translation>Кількість повторів у разі помилки:</translation>
    </message>
    <message>
        <source>Повторов:</source>
        <translation>Повторів:</translation>
    </message>
    <message>
        <source>Ошибка! Только десятичные цифры!</source>
        <translation>Помилка! Лише десяткові цифри!</translation>
    </message>
    <message>
        <source>Ошибка! %1</source>
        <translation>Помилка! %1</translation>
    </message>
    <message>
        <source>Запись данных в регистратор</source>
        <translation>Запис даних у реєстратор</translation>
    </message>
    <message>
        <source>Данные будут записаны в выбранный файл. Продолжать?</source>
        <translation>Дані буде записано у вибраний файл. Продовжити?</translation>
    </message>
    <message>
        <source>Чтение данных из флеш-памяти отменено!</source>
        <translation>Читання даних із флеш-пам&apos;яті скасовано!</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>Файл: %1</translation>
    </message>
    <message>
        <source>Запись данных в флеш-память</source>
        <translation>Запис даних у флеш-пам&apos;ять</translation>
    </message>
    <message>
        <source>Не установлены границы для записи. Чтение остановлено!</source>
        <translation>Не встановлено межі для запису. Читання зупинено!</translation>
    </message>
    <message>
        <source>Данные будут записаны в флеш-память регистратора. Продолжать?

Файл: %1
Адреса: %2-%3 (%4 байтов)</source>
        <translation>Дані буде записано у флеш-пам&apos;ять реєстратора. Продовжити?

Файл: %1
Адреси: %2-%3 (%4 байтів)</translation>
    </message>
    <message>
        <source>Запись данных в флеш-память отменена!</source>
        <translation>Запис даних у флеш-пам&apos;ять скасовано!</translation>
    </message>
    <message>
        <source>Все данные фискальной памяти регистратора будут удалены. Продолжать?</source>
        <translation>Усі дані фіскальної пам&apos;яті реєстратора буде видалено. Продовжити?</translation>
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
