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
    <name>ProfileWindow</name>
    <message>
        <source>Профиль конфигурации (*.json);;Все файлы (*)</source>
        <translation>Профіль конфігурації (*.json);;Усі файли (*)</translation>
    </message>
    <message>
        <source>Профиль конфигурации</source>
        <translation>Профіль конфігурації</translation>
    </message>
    <message>
        <source>Прочитать из регистратора</source>
        <translation>Прочитати з реєстратора</translation>
    </message>
    <message>
        <source>Сохранить в файл...</source>
        <translation>Зберегти у файл...</translation>
    </message>
    <message>
        <source>Открыть файл...</source>
        <translation>Відкрити файл...</translation>
    </message>
    <message>
        <source>Раздел</source>
        <translation>Розділ</translation>
    </message>
    <message>
        <source>Параметр</source>
        <translation>Параметр</translation>
    </message>
    <message>
        <source>В регистраторе</source>
        <translation>У реєстраторі</translation>
    </message>
    <message>
        <source>В файле</source>
        <translation>У файлі</translation>
    </message>
    <message>
        <source>Записать отмеченное</source>
        <translation>Записати позначене</translation>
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
        <source>Чтение профиля</source>
        <translation>Читання профілю</translation>
    </message>
    <message>
        <source>Настройки прочитаны.</source>
        <translation>Налаштування прочитано.</translation>
    </message>
    <message>
        <source> Нет у этой модели: %1.</source>
        <translation> Немає в цієї моделі: %1.</translation>
    </message>
    <message>
        <source>Сначала прочитайте настройки из регистратора.</source>
        <translation>Спочатку прочитайте налаштування з реєстратора.</translation>
    </message>
    <message>
        <source>Сохранить профиль</source>
        <translation>Зберегти профіль</translation>
    </message>
    <message>
        <source>Профиль записан в %1</source>
        <translation>Профіль записано в %1</translation>
    </message>
    <message>
        <source>Открыть профиль</source>
        <translation>Відкрити профіль</translation>
    </message>
    <message>
        <source>Сравнение профиля</source>
        <translation>Порівняння профілю</translation>
    </message>
    <message>
        <source>Различий нет.</source>
        <translation>Відмінностей немає.</translation>
    </message>
    <message>
        <source>Различий: %1.</source>
        <translation>Відмінностей: %1.</translation>
    </message>
    <message>
        <source> Пропущено: %1.</source>
        <translation> Пропущено: %1.</translation>
    </message>
    <message>
        <source>Записано: %1, пропущено: %2, с ошибкой: %3, не выполнено: %4.</source>
        <translation>Записано: %1, пропущено: %2, з помилкою: %3, не виконано: %4.</translation>
    </message>
    <message>
        <source> Ошибка: %1.</source>
        <translation> Помилка: %1.</translation>
    </message>
    <message>
        <source>Запись профиля</source>
        <translation>Запис профілю</translation>
    </message>
</context>
<context>
    <name>ServerParametersWindow</name>
    <message>
        <source>Ошибка выполнения команды. Таймаут</source>
        <translation>Помилка виконання команди. Тайм-аут</translation>
    </message>
    <message>
        <source>DHCP включен</source>
        <translation>DHCP увімкнено</translation>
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
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Загрузить из файла</source>
        <translation>Завантажити з файлу</translation>
    </message>
    <message>
        <source>Сохранить в файл</source>
        <translation>Зберегти у файл</translation>
    </message>
    <message>
        <source>Печать настроек сети</source>
        <translation>Друк налаштувань мережі</translation>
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
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>DNS имя</source>
        <translation>DNS-ім&apos;я</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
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
        <source>Команда установки DNS </source>
        <translation>Команда встановлення DNS </translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
    </message>
    <message>
        <source>Файл не выбран. Ошибка.</source>
        <translation>Файл не вибрано. Помилка.</translation>
    </message>
</context>
<context>
    <name>StatusBytesWindow</name>
    <message>
        <source>Статус регистратора - байт 0 (общее состояние)</source>
        <translation>Статус реєстратора - байт 0 (загальний стан)</translation>
    </message>
    <message>
        <source>(1) Регистратор находится в сервисном режиме</source>
        <translation>(1) Реєстратор перебуває в сервісному режимі</translation>
    </message>
    <message>
        <source>(2) Буфер документа близок к концу</source>
        <translation>(2) Буфер документа майже заповнений</translation>
    </message>
    <message>
        <source>(4) Дата/ время не установлены после обнуления ОЗУ</source>
        <translation>(4) Дату/ час не встановлено після обнулення ОЗП</translation>
    </message>
    <message>
        <source>(8) Дисплей не подключен</source>
        <translation>(8) Дисплей не підключено</translation>
    </message>
    <message>
        <source>(10) Механизм печатающего устройства неисправен</source>
        <translation>(10) Механізм друкувального пристрою несправний</translation>
    </message>
    <message>
        <source>(20) Для новых настроек необходимо перегрузить ЭККР</source>
        <translation>(20) Для нових налаштувань необхідно перезавантажити ЕККР</translation>
    </message>
    <message>
        <source>(40) Другие ошибки оборудования</source>
        <translation>(40) Інші помилки обладнання</translation>
    </message>
    <message>
        <source>(80) Всегда установлен</source>
        <translation>(80) Завжди встановлений</translation>
    </message>
    <message>
        <source>Статус регистратора - байт 1 (состояние принтера)</source>
        <translation>Статус реєстратора - байт 1 (стан принтера)</translation>
    </message>
    <message>
        <source>(1) Заканчивается чековая лента (для  Voltra RG-T371)</source>
        <translation>(1) Закінчується чекова стрічка (для  Voltra RG-T371)</translation>
    </message>
    <message>
        <source>(2) Заканчивается контрольная лента (для  Voltra RG-T371)</source>
        <translation>(2) Закінчується контрольна стрічка (для  Voltra RG-T371)</translation>
    </message>
    <message>
        <source>(4) Закончилась чековая лента</source>
        <translation>(4) Закінчилася чекова стрічка</translation>
    </message>
    <message>
        <source>(8) Закончилась контрольная лента</source>
        <translation>(8) Закінчилася контрольна стрічка</translation>
    </message>
    <message>
        <source>(10) Открыта крышка принтера</source>
        <translation>(10) Відкрито кришку принтера</translation>
    </message>
    <message>
        <source>(20) Осуществляется ручная протяжка бумаги</source>
        <translation>(20) Виконується ручне протягування паперу</translation>
    </message>
    <message>
        <source>(40) Буфер принтера не пуст (есть еще не распечатанные данные)</source>
        <translation>(40) Буфер принтера не порожній (є ще не надруковані дані)</translation>
    </message>
    <message>
        <source>Статус регистратора - байт 2 (состояние чека)</source>
        <translation>Статус реєстратора - байт 2 (стан чека)</translation>
    </message>
    <message>
        <source>(1) Состояние чека</source>
        <translation>(1) Стан чека</translation>
    </message>
    <message>
        <source>(2) Состояние чека</source>
        <translation>(2) Стан чека</translation>
    </message>
    <message>
        <source>(4) Состояние чека</source>
        <translation>(4) Стан чека</translation>
    </message>
    <message>
        <source>(8) Текущее состояние чека</source>
        <translation>(8) Поточний стан чека</translation>
    </message>
    <message>
        <source>(10) Открыт чек возврата</source>
        <translation>(10) Відкрито чек повернення</translation>
    </message>
    <message>
        <source>(20) Резерв</source>
        <translation>(20) Резерв</translation>
    </message>
    <message>
        <source>(40) Резерв</source>
        <translation>(40) Резерв</translation>
    </message>
    <message>
        <source>Статус регистратора - байт 3 (состояние переключателей)</source>
        <translation>Статус реєстратора - байт 3 (стан перемикачів)</translation>
    </message>
    <message>
        <source>(4) Автономный режим работы</source>
        <translation>(4) Автономний режим роботи</translation>
    </message>
    <message>
        <source>(10) Резерв</source>
        <translation>(10) Резерв</translation>
    </message>
    <message>
        <source>(40) Связь с WiFi модулем</source>
        <translation>(40) Зв&apos;язок із модулем WiFi</translation>
    </message>
    <message>
        <source>Статус регистратора - байт 4 (фискальная память)</source>
        <translation>Статус реєстратора - байт 4 (фіскальна пам&apos;ять)</translation>
    </message>
    <message>
        <source>(1) Заводской номер запрограммирован</source>
        <translation>(1) Заводський номер запрограмовано</translation>
    </message>
    <message>
        <source>(2) Регистратор фискализирован</source>
        <translation>(2) Реєстратор фіскалізовано</translation>
    </message>
    <message>
        <source>(4) В ФП места менее чем на 30 отчетов</source>
        <translation>(4) У ФП місця менше ніж на 30 звітів</translation>
    </message>
    <message>
        <source>(8) Фискальная память переполнена</source>
        <translation>(8) Фіскальна пам&apos;ять переповнена</translation>
    </message>
    <message>
        <source>(10) ID_DEV установлен</source>
        <translation>(10) ID_DEV встановлено</translation>
    </message>
    <message>
        <source>(20) Регистратор персонализирован</source>
        <translation>(20) Реєстратор персоналізовано</translation>
    </message>
    <message>
        <source>(40) Возникла ошибка фискальной памяти (CRC)</source>
        <translation>(40) Виникла помилка фіскальної пам&apos;яті (CRC)</translation>
    </message>
    <message>
        <source>Статус регистратора - байт 5 (дополнительные статусы)</source>
        <translation>Статус реєстратора - байт 5 (додаткові статуси)</translation>
    </message>
    <message>
        <source>(4) Низкий заряд батареи</source>
        <translation>(4) Низький заряд батареї</translation>
    </message>
    <message>
        <source>(8) Сработало оповещение</source>
        <translation>(8) Спрацювало сповіщення</translation>
    </message>
    <message>
        <source>(10) Смена открыта</source>
        <translation>(10) Зміну відкрито</translation>
    </message>
    <message>
        <source>(20) Часы нуждаются в корректировке</source>
        <translation>(20) Годинник потребує коригування</translation>
    </message>
    <message>
        <source>(40) До конца смены(24 часа) осталось меньше 60 минут</source>
        <translation>(40) До кінця зміни(24 години) залишилося менше 60 хвилин</translation>
    </message>
    <message>
        <source>0. Документ закрыт</source>
        <translation>0. Документ закрито</translation>
    </message>
    <message>
        <source>1. Отпечатан заголовок чека</source>
        <translation>1. Надруковано заголовок чека</translation>
    </message>
    <message>
        <source>2. Выполнена операция продажи</source>
        <translation>2. Виконано операцію продажу</translation>
    </message>
    <message>
        <source>3. Состояние оплаты</source>
        <translation>3. Стан оплати</translation>
    </message>
    <message>
        <source>4. Завершение</source>
        <translation>4. Завершення</translation>
    </message>
    <message>
        <source>5. Произвольный текстовый документ открыт</source>
        <translation>5. Довільний текстовий документ відкрито</translation>
    </message>
    <message>
        <source>6. Произведена скидка/надбавка на сумму</source>
        <translation>6. Здійснено знижку/націнку на суму</translation>
    </message>
    <message>
        <source>7. Открыт чек  внесения/изъятия</source>
        <translation>7. Відкрито чек  внесення/вилучення</translation>
    </message>
    <message>
        <source>8. Резерв</source>
        <translation>8. Резерв</translation>
    </message>
    <message>
        <source>9. Режим АННУЛИРОВАНИЕ</source>
        <translation>9. Режим АНУЛЮВАННЯ</translation>
    </message>
    <message>
        <source>Байты состояния регистратора</source>
        <translation>Байти стану реєстратора</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Обновить</source>
        <translation>Оновити</translation>
    </message>
    <message>
        <source>(1) Денежный ящик закрыт</source>
        <translation>(1) Грошову скриньку закрито</translation>
    </message>
    <message>
        <source>(2) Резерв</source>
        <translation>(2) Резерв</translation>
    </message>
    <message>
        <source>(20) Чек водомата открыт</source>
        <translation>(20) Чек водомата відкрито</translation>
    </message>
    <message>
        <source>(20) Чек водомата закрыт</source>
        <translation>(20) Чек водомата закрито</translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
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
    <message>
        <source>Программировать товары</source>
        <translation>Програмувати товари</translation>
    </message>
    <message>
        <source>Фискальный чек</source>
        <translation>Фіскальний чек</translation>
    </message>
    <message>
        <source>Печать нефискального чека</source>
        <translation>Друк нефіскального чека</translation>
    </message>
    <message>
        <source>Служебное внесение и изъятие денег</source>
        <translation>Службове внесення і вилучення коштів</translation>
    </message>
    <message>
        <source>Аннулирование и закрытие чека</source>
        <translation>Анулювання і закриття чека</translation>
    </message>
    <message>
        <source>Тест команд</source>
        <translation>Тест команд</translation>
    </message>
    <message>
        <source>Запуск скрипта</source>
        <translation>Запуск скрипта</translation>
    </message>
    <message>
        <source>Информация о свободных ресурсах и статусе</source>
        <translation>Інформація про вільні ресурси і статус</translation>
    </message>
    <message>
        <source>Печать дневных отчетов QKS212</source>
        <translation>Друк денних звітів QKS212</translation>
    </message>
    <message>
        <source>Печать дневных отчетов</source>
        <translation>Друк денних звітів</translation>
    </message>
    <message>
        <source>Печать периодического отчета </source>
        <translation>Друк періодичного звіту </translation>
    </message>
    <message>
        <source>Отчет по реализованным товарам</source>
        <translation>Звіт про реалізовані товари</translation>
    </message>
    <message>
        <source>Печать дополнительных дневных отчетов</source>
        <translation>Друк додаткових денних звітів</translation>
    </message>
    <message>
        <source>Копия фискальных чеков по сквозным номерам</source>
        <translation>Копія фіскальних чеків за наскрізними номерами</translation>
    </message>
    <message>
        <source>Печать копии Z-отчетов из КЛЭФ</source>
        <translation>Друк копії Z-звітів з КСЕФ</translation>
    </message>
    <message>
        <source>Заголовок чека и рекламный текст</source>
        <translation>Заголовок чека і рекламний текст</translation>
    </message>
    <message>
        <source>Параметры операторов</source>
        <translation>Параметри операторів</translation>
    </message>
    <message>
        <source>Параметры оплаты</source>
        <translation>Параметри оплати</translation>
    </message>
    <message>
        <source>Пароли</source>
        <translation>Паролі</translation>
    </message>
    <message>
        <source>Загрузка логотипа</source>
        <translation>Завантаження логотипа</translation>
    </message>
    <message>
        <source>Чтение внутреннего ПО</source>
        <translation>Читання внутрішнього ПЗ</translation>
    </message>
    <message>
        <source>Фискальная память</source>
        <translation>Фіскальна пам&apos;ять</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Дата і час</translation>
    </message>
    <message>
        <source>Техническое обслуживание</source>
        <translation>Технічне обслуговування</translation>
    </message>
    <message>
        <source>Служебные счетчики</source>
        <translation>Службові лічильники</translation>
    </message>
    <message>
        <source>Тест денежного ящика</source>
        <translation>Тест грошової скриньки</translation>
    </message>
    <message>
        <source>Тест доступа к удаленным серверам</source>
        <translation>Тест доступу до віддалених серверів</translation>
    </message>
    <message>
        <source>Инициализация Voltra KSR-21L (GPRS)</source>
        <translation>Ініціалізація Voltra KSR-21L (GPRS)</translation>
    </message>
    <message>
        <source>Параметры настройки WiFi</source>
        <translation>Параметри налаштування WiFi</translation>
    </message>
    <message>
        <source>Тест скорости Wi-Fi и GPRS</source>
        <translation>Тест швидкості Wi-Fi і GPRS</translation>
    </message>
    <message>
        <source>Профиль конфигурации...</source>
        <translation>Профіль конфігурації...</translation>
    </message>
    <message>
        <source>Установить заводской номер</source>
        <translation>Встановити заводський номер</translation>
    </message>
    <message>
        <source>Чтение и программирование</source>
        <translation>Читання і програмування</translation>
    </message>
    <message>
        <source>Параметры регистратора</source>
        <translation>Параметри реєстратора</translation>
    </message>
    <message>
        <source>Параметры связи с сервером эквайера</source>
        <translation>Параметри зв&apos;язку з сервером еквайра</translation>
    </message>
    <message>
        <source>Параметры сервера удаленного сервиса</source>
        <translation>Параметри сервера віддаленого сервісу</translation>
    </message>
    <message>
        <source>Параметры сервера Ethernet продаж</source>
        <translation>Параметри сервера Ethernet продажів</translation>
    </message>
    <message>
        <source>Параметры сервера хранения КЛЕФ</source>
        <translation>Параметри сервера зберігання КСЕФ</translation>
    </message>
    <message>
        <source>Параметры настройки ГАЛС</source>
        <translation>Параметри налаштування ГАЛС</translation>
    </message>
    <message>
        <source>Параметры настройки ВЕКР</source>
        <translation>Параметри налаштування ВЕКР</translation>
    </message>
    <message>
        <source>Позиция десятичной точки</source>
        <translation>Позиція десяткової крапки</translation>
    </message>
    <message>
        <source>Фискализация</source>
        <translation>Фіскалізація</translation>
    </message>
    <message>
        <source>Установить и прочитать ID_DEV</source>
        <translation>Встановити і прочитати ID_DEV</translation>
    </message>
    <message>
        <source>Состояние модема</source>
        <translation>Стан модему</translation>
    </message>
    <message>
        <source>Последний сеанс связи с эквайером</source>
        <translation>Останній сеанс зв&apos;язку з еквайром</translation>
    </message>
    <message>
        <source>Продажа</source>
        <translation>Продаж</translation>
    </message>
    <message>
        <source>Команды</source>
        <translation>Команди</translation>
    </message>
    <message>
        <source>Отчеты</source>
        <translation>Звіти</translation>
    </message>
    <message>
        <source>Утилиты</source>
        <translation>Утиліти</translation>
    </message>
    <message>
        <source>Фискальные параметры</source>
        <translation>Фіскальні параметри</translation>
    </message>
    <message>
        <source>ПО Kasmon(вер. 6.55 22.05.2020)</source>
        <translation>ПЗ Kasmon(вер. 6.55 22.05.2020)</translation>
    </message>
    <message>
        <source>Подключение к последовательному порту (включая виртуальный)</source>
        <translation>Підключення до послідовного порту (зокрема віртуального)</translation>
    </message>
    <message>
        <source>Подключить</source>
        <translation>Підключити</translation>
    </message>
    <message>
        <source>Восстановить USB</source>
        <translation>Відновити USB</translation>
    </message>
    <message>
        <source>Перезагрузить регистратор</source>
        <translation>Перезавантажити реєстратор</translation>
    </message>
    <message>
        <source>Переключить в режим накопителя</source>
        <translation>Перемкнути в режим накопичувача</translation>
    </message>
    <message>
        <source>Порт:</source>
        <translation>Порт:</translation>
    </message>
    <message>
        <source>Скорость:</source>
        <translation>Швидкість:</translation>
    </message>
    <message>
        <source>Найти регистратор</source>
        <translation>Знайти реєстратор</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Подключение к USB</source>
        <translation>Підключення до USB</translation>
    </message>
    <message>
        <source>Банковский терминал</source>
        <translation>Банківський термінал</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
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
        <source>Отключить</source>
        <translation>Відключити</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>Про програму...</translation>
    </message>
    <message>
        <source>Состояние модема для %1</source>
        <translation>Стан модему для %1</translation>
    </message>
    <message>
        <source>Библиотека USB libusb0.dll не установлена!</source>
        <translation>Бібліотеку USB libusb0.dll не встановлено!</translation>
    </message>
    <message>
        <source>Проверка портов: %1</source>
        <translation>Перевірка портів: %1</translation>
    </message>
    <message>
        <source>Тестирование USB устройств: Шаг %1</source>
        <translation>Тестування пристроїв USB: крок %1</translation>
    </message>
    <message>
        <source>Файл dovevo.ini отсутствует.
 Создание файла!</source>
        <translation>Файл dovevo.ini відсутній.
 Створення файлу!</translation>
    </message>
    <message>
        <source>Невозможно подключить порт</source>
        <translation>Неможливо підключити порт</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка!</source>
        <translation>Тайм-аут пристрою! Помилка!</translation>
    </message>
    <message>
        <source>Ошибка подключения регистратора:
  %1</source>
        <translation>Помилка підключення реєстратора:
  %1</translation>
    </message>
    <message>
        <source>Таймаут устройства - регистратор не подключен!</source>
        <translation>Тайм-аут пристрою - реєстратор не підключено!</translation>
    </message>
    <message>
        <source>Регистратор не ответил на скорости %1. Найти регистратор на всех портах и скоростях?</source>
        <translation>Реєстратор не відповів на швидкості %1. Знайти реєстратор на всіх портах і швидкостях?</translation>
    </message>
    <message>
        <source>Проверка состояния регистратора:
  %1</source>
        <translation>Перевірка стану реєстратора:
  %1</translation>
    </message>
    <message>
        <source>Перезагрузка регистратора</source>
        <translation>Перезавантаження реєстратора</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Ошибка переключения режима</source>
        <translation>Помилка перемикання режиму</translation>
    </message>
    <message>
        <source>Поиск регистратора...</source>
        <translation>Пошук реєстратора...</translation>
    </message>
    <message>
        <source>Поиск регистратора остановлен: регистратор не найден</source>
        <translation>Пошук реєстратора зупинено: реєстратор не знайдено</translation>
    </message>
    <message>
        <source>Регистратор не найден ни на одном порту и скорости</source>
        <translation>Реєстратор не знайдено на жодному порту й жодній швидкості</translation>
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
    <name>TForm11</name>
    <message>
        <source>не записывать</source>
        <translation>не записувати</translation>
    </message>
    <message>
        <source>одинарная ширина</source>
        <translation>одинарна ширина</translation>
    </message>
    <message>
        <source>двойная ширина</source>
        <translation>подвійна ширина</translation>
    </message>
    <message>
        <source>Заголовок и рекламный текст</source>
        <translation>Заголовок і рекламний текст</translation>
    </message>
    <message>
        <source>Ширина ленты (симв.):</source>
        <translation>Ширина стрічки (симв.):</translation>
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
        <source>центрировать</source>
        <translation>центрувати</translation>
    </message>
    <message>
        <source>Кол-во символов:</source>
        <translation>Кількість символів:</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Отменить центрирование</source>
        <translation>Скасувати центрування</translation>
    </message>
    <message>
        <source>Заголовок чека</source>
        <translation>Заголовок чека</translation>
    </message>
    <message>
        <source>Центрировать заголовок чека</source>
        <translation>Центрувати заголовок чека</translation>
    </message>
    <message>
        <source>Рекламный текст</source>
        <translation>Рекламний текст</translation>
    </message>
    <message>
        <source>Центрировать рекламный текст</source>
        <translation>Центрувати рекламний текст</translation>
    </message>
    <message>
        <source>Записать  только непустые поля </source>
        <translation>Записати  лише непорожні поля </translation>
    </message>
    <message>
        <source>Программировать все</source>
        <translation>Програмувати все</translation>
    </message>
    <message>
        <source>Программировать заголовок чека</source>
        <translation>Програмувати заголовок чека</translation>
    </message>
    <message>
        <source>Программировать рекламный текст</source>
        <translation>Програмувати рекламний текст</translation>
    </message>
    <message>
        <source>Читать все</source>
        <translation>Читати все</translation>
    </message>
    <message>
        <source>Читать заголовок чека</source>
        <translation>Читати заголовок чека</translation>
    </message>
    <message>
        <source>Читать рекламный текст</source>
        <translation>Читати рекламний текст</translation>
    </message>
    <message>
        <source>Обнулить заголовок и рекламный текст</source>
        <translation>Обнулити заголовок і рекламний текст</translation>
    </message>
    <message>
        <source>Обнулить заголовок чека</source>
        <translation>Обнулити заголовок чека</translation>
    </message>
    <message>
        <source>Обнулить рекламный текст</source>
        <translation>Обнулити рекламний текст</translation>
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
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>        Текст</source>
        <translation>        Текст</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Параметри</translation>
    </message>
    <message>
        <source>Параметры регистратора</source>
        <translation>Параметри реєстратора</translation>
    </message>
    <message>
        <source>Внимание! В параметрах устройства выбрана узкая лента</source>
        <translation>Увага! У параметрах пристрою вибрано вузьку стрічку</translation>
    </message>
    <message>
        <source>Внимание! В параметрах устройства выбрана широкая лента</source>
        <translation>Увага! У параметрах пристрою вибрано широку стрічку</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Рекламный текст, строка %1</source>
        <translation>Рекламний текст, рядок %1</translation>
    </message>
    <message>
        <source>Заголовок чека, строка %1</source>
        <translation>Заголовок чека, рядок %1</translation>
    </message>
    <message>
        <source>Рекламный текст.
  Строка %1 </source>
        <translation>Рекламний текст.
  Рядок %1 </translation>
    </message>
    <message>
        <source>Заголовок.
  Строка %1 </source>
        <translation>Заголовок.
  Рядок %1 </translation>
    </message>
    <message>
        <source>Ошибка программирования рекламного текста!</source>
        <translation>Помилка програмування рекламного тексту!</translation>
    </message>
    <message>
        <source>Ошибка программирования заголовка!</source>
        <translation>Помилка програмування заголовка!</translation>
    </message>
    <message>
        <source>Таймаут устройства! %1 Ошибка!</source>
        <translation>Тайм-аут пристрою! %1 Помилка!</translation>
    </message>
    <message>
        <source>все строки отмечены «не записывать».</source>
        <translation>усі рядки позначено «не записувати».</translation>
    </message>
    <message>
        <source>строки пусты или отмечены «не записывать».</source>
        <translation>рядки порожні або позначені «не записувати».</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Нечего обнулять: %1</source>
        <translation>Нічого обнуляти: %1</translation>
    </message>
    <message>
        <source>Нечего записывать: %1</source>
        <translation>Нічого записувати: %1</translation>
    </message>
</context>
<context>
    <name>TForm12</name>
    <message>
        <source>Параметры операторов</source>
        <translation>Параметри операторів</translation>
    </message>
    <message>
        <source>Установить параметры оператора</source>
        <translation>Встановити параметри оператора</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Встановити</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Ім&apos;я:</translation>
    </message>
    <message>
        <source>Пароль оператора:</source>
        <translation>Пароль оператора:</translation>
    </message>
    <message>
        <source>Прочитать параметры оператора</source>
        <translation>Прочитати параметри оператора</translation>
    </message>
    <message>
        <source>Выполнялись продажи</source>
        <translation>Виконувалися продажі</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Прочитати</translation>
    </message>
    <message>
        <source>Удалить оператора</source>
        <translation>Видалити оператора</translation>
    </message>
    <message>
        <source>Номер -1 удаляет всех операторов</source>
        <translation>Номер -1 видаляє всіх операторів</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Номер оператора:</source>
        <translation>Номер оператора:</translation>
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
        <source>Ошибка! Номер оператора неверный.</source>
        <translation>Помилка! Номер оператора неправильний.</translation>
    </message>
    <message>
        <source>Оператор %1 
  </source>
        <translation>Оператор %1 
  </translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Имя</source>
        <translation>Ім&apos;я</translation>
    </message>
    <message>
        <source>Пароль оператора</source>
        <translation>Пароль оператора</translation>
    </message>
    <message>
        <source>Таймаут устройства! SetOperatorParams Ошибка!</source>
        <translation>Тайм-аут пристрою! SetOperatorParams Помилка!</translation>
    </message>
    <message>
        <source>Ошибка программирования операторов!</source>
        <translation>Помилка програмування операторів!</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Таймаут устройства! GetOperatorParams Ошибка!</source>
        <translation>Тайм-аут пристрою! GetOperatorParams Помилка!</translation>
    </message>
    <message>
        <source>Ошибка чтения операторов!</source>
        <translation>Помилка читання операторів!</translation>
    </message>
    <message>
        <source>Ошибка удаления операторов!</source>
        <translation>Помилка видалення операторів!</translation>
    </message>
</context>
<context>
    <name>TForm13</name>
    <message>
        <source>Пароли</source>
        <translation>Паролі</translation>
    </message>
    <message>
        <source>Пароль администратора:</source>
        <translation>Пароль адміністратора:</translation>
    </message>
    <message>
        <source>Пароли режимов</source>
        <translation>Паролі режимів</translation>
    </message>
    <message>
        <source>Новый пароль программирования:</source>
        <translation>Новий пароль програмування:</translation>
    </message>
    <message>
        <source>Новый пароль отчетов:</source>
        <translation>Новий пароль звітів:</translation>
    </message>
    <message>
        <source>Новый пароль администратора:</source>
        <translation>Новий пароль адміністратора:</translation>
    </message>
    <message>
        <source>Повторите пароль администратора:</source>
        <translation>Повторіть пароль адміністратора:</translation>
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
        <source>Пароль администратора</source>
        <translation>Пароль адміністратора</translation>
    </message>
    <message>
        <source>Новый пароль программирования</source>
        <translation>Новий пароль програмування</translation>
    </message>
    <message>
        <source>Новый пароль отчетов</source>
        <translation>Новий пароль звітів</translation>
    </message>
    <message>
        <source>Новый пароль администратора</source>
        <translation>Новий пароль адміністратора</translation>
    </message>
    <message>
        <source>Новый пароль администратора и его повтор не совпадают!</source>
        <translation>Новий пароль адміністратора і його повтор не збігаються!</translation>
    </message>
    <message>
        <source>код ошибки %1</source>
        <translation>код помилки %1</translation>
    </message>
    <message>
        <source>Ошибка установки паролей: 
  %1</source>
        <translation>Помилка встановлення паролів: 
  %1</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
</context>
<context>
    <name>TForm14</name>
    <message>
        <source>Тест команд</source>
        <translation>Тест команд</translation>
    </message>
    <message>
        <source>Команда %1</source>
        <translation>Команда %1</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Виконати</translation>
    </message>
    <message>
        <source>Код команды:</source>
        <translation>Код команди:</translation>
    </message>
    <message>
        <source>Командная строка:</source>
        <translation>Командний рядок:</translation>
    </message>
    <message>
        <source>Пароль: </source>
        <translation>Пароль: </translation>
    </message>
    <message>
        <source>Результат выполнения команды:</source>
        <translation>Результат виконання команди:</translation>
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
        <source>Очистить</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Сохранить в ini файл</source>
        <translation>Зберегти в ini-файл</translation>
    </message>
    <message>
        <source>Восстановить из ini файла</source>
        <translation>Відновити з ini-файлу</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>   Тест команд:  </source>
        <translation>   Тест команд:  </translation>
    </message>
    <message>
        <source>Ошибка! Неправильный код команды!</source>
        <translation>Помилка! Неправильний код команди!</translation>
    </message>
    <message>
        <source>Неверный код команды</source>
        <translation>Неправильний код команди</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Отсутствует последний разделитель - ;. Ошибка!</source>
        <translation>Відсутній останній роздільник - ;. Помилка!</translation>
    </message>
    <message>
        <source>Не удалось записать файл dovevo.ini.</source>
        <translation>Не вдалося записати файл dovevo.ini.</translation>
    </message>
</context>
<context>
    <name>TForm15</name>
    <message>
        <source>Установить заводской номер</source>
        <translation>Встановити заводський номер</translation>
    </message>
    <message>
        <source>Дата (DDMMYY): </source>
        <translation>Дата (DDMMYY): </translation>
    </message>
    <message>
        <source>Время (HHMM):</source>
        <translation>Час (HHMM):</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Установить дату и время</source>
        <translation>Встановити дату і час</translation>
    </message>
    <message>
        <source>Подождите пока ККМ перезагрузиться, затем продолжайте</source>
        <translation>Зачекайте, поки ККМ перезавантажиться, потім продовжуйте</translation>
    </message>
    <message>
        <source>Заводской номер:</source>
        <translation>Заводський номер:</translation>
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
        <source>Установка текущего времени и заводского номера</source>
        <translation>Встановлення поточного часу і заводського номера</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>«Дата (DDMMYY)»: нет такой даты: %1</source>
        <translation>«Дата (DDMMYY)»: такої дати немає: %1</translation>
    </message>
    <message>
        <source>«Время (HHMM)»: неверное время: %1</source>
        <translation>«Час (HHMM)»: неправильний час: %1</translation>
    </message>
    <message>
        <source>Заводской номер</source>
        <translation>Заводський номер</translation>
    </message>
    <message>
        <source>Неверное количество символов в номере! 
 Заводской номер не установлен!</source>
        <translation>Неправильна кількість символів у номері! 
 Заводський номер не встановлено!</translation>
    </message>
    <message>
        <source>Заводской номер не установлен!</source>
        <translation>Заводський номер не встановлено!</translation>
    </message>
    <message>
        <source>Успешно. Заводской номер установлен!</source>
        <translation>Успішно. Заводський номер встановлено!</translation>
    </message>
</context>
<context>
    <name>TForm19</name>
    <message>
        <source>Фискализация</source>
        <translation>Фіскалізація</translation>
    </message>
    <message>
        <source>Заводской номер ККМ:</source>
        <translation>Заводський номер ККМ:</translation>
    </message>
    <message>
        <source>Пароль налогового инспектора:</source>
        <translation>Пароль податкового інспектора:</translation>
    </message>
    <message>
        <source>Повторите ввод пароля:</source>
        <translation>Повторіть введення пароля:</translation>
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
        <source>Отмена</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Фіскаліз. реєстратора</source>
        <translation>Фіскаліз. реєстратора</translation>
    </message>
    <message>
        <source>Довжина пароля - 6!</source>
        <translation>Довжина пароля - 6!</translation>
    </message>
    <message>
        <source>Повторно зроби ввод паролей та фіскалізацію</source>
        <translation>Повторіть введення паролів і фіскалізацію</translation>
    </message>
    <message>
        <source>Заводской номер ККМ</source>
        <translation>Заводський номер ККМ</translation>
    </message>
    <message>
        <source>Пароль налогового инспектора</source>
        <translation>Пароль податкового інспектора</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>не задан</source>
        <translation>не задано</translation>
    </message>
    <message>
        <source>Фискализация необратима. Фискализировать регистратор?

Заводской номер: %1
Фискальный номер: %2
Идентификационный номер: %3
Налоговый номер: %4</source>
        <translation>Фіскалізація незворотна. Фіскалізувати реєстратор?

Заводський номер: %1
Фіскальний номер: %2
Ідентифікаційний номер: %3
Податковий номер: %4</translation>
    </message>
    <message>
        <source>Фискализация регистратора:
  %1</source>
        <translation>Фіскалізація реєстратора:
  %1</translation>
    </message>
    <message>
        <source>Фіскаліз. реєстратора - Успішно!</source>
        <translation>Фіскаліз. реєстратора - Успішно!</translation>
    </message>
    <message>
        <source>

Регистратор фискализирован; подтверждение не напечатано.</source>
        <translation>

Реєстратор фіскалізовано; підтвердження не надруковано.</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка!</source>
        <translation>Тайм-аут пристрою! Помилка!</translation>
    </message>
</context>
<context>
    <name>TForm20</name>
    <message>
        <source>Загрузка артикулов в регистратор</source>
        <translation>Завантаження артикулів у реєстратор</translation>
    </message>
    <message>
        <source>Товары для программирования</source>
        <translation>Товари для програмування</translation>
    </message>
    <message>
        <source>Пароль: </source>
        <translation>Пароль: </translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Завантажити</translation>
    </message>
    <message>
        <source>Записать в регистратор</source>
        <translation>Записати в реєстратор</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Стоп</translation>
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
        <source>Файл артикулов</source>
        <translation>Файл артикулів</translation>
    </message>
    <message>
        <source>Файл артикулов не загружен:
  %1</source>
        <translation>Файл артикулів не завантажено:
  %1</translation>
    </message>
    <message>
        <source>Строки, которые не могут быть переданы, не загружены:</source>
        <translation>Рядки, які не можна передати, не завантажено:</translation>
    </message>
    <message>
        <source>
  строка %1: %2</source>
        <translation>
  рядок %1: %2</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Ошибка! Таймаут устройства! </source>
        <translation>Помилка! Тайм-аут пристрою! </translation>
    </message>
    <message>
        <source>Регистратор не отвечает. Остановить запись после этого таймаута?</source>
        <translation>Реєстратор не відповідає. Зупинити запис після цього тайм-ауту?</translation>
    </message>
    <message>
        <source>Завершено</source>
        <translation>Завершено</translation>
    </message>
    <message>
        <source>
Запись остановлена</source>
        <translation>
Запис зупинено</translation>
    </message>
    <message>
        <source>
Записано %1 из %2</source>
        <translation>
Записано %1 з %2</translation>
    </message>
    <message>
        <source>
строка %1, код %2: %3</source>
        <translation>
рядок %1, код %2: %3</translation>
    </message>
    <message>
        <source>
... и ещё %1</source>
        <translation>
... і ще %1</translation>
    </message>
</context>
<context>
    <name>TForm21</name>
    <message>
        <source>
Терминал мог списать оплату с карты, а в чеке она не зарегистрирована: проверьте журнал терминала.</source>
        <translation>
Термінал міг списати оплату з картки, а в чеку її не зареєстровано: перевірте журнал термінала.</translation>
    </message>
    <message>
        <source>Фискальный чек</source>
        <translation>Фіскальний чек</translation>
    </message>
    <message>
        <source>Чек возврата</source>
        <translation>Чек повернення</translation>
    </message>
    <message>
        <source>Выводить информацию на дисплей</source>
        <translation>Виводити інформацію на дисплей</translation>
    </message>
    <message>
        <source>Номер получателя ВЕКР:</source>
        <translation>Номер одержувача ВЕКР:</translation>
    </message>
    <message>
        <source>Номер типа оплаты</source>
        <translation>Номер типу оплати</translation>
    </message>
    <message>
        <source>Величина оплаты</source>
        <translation>Сума оплати</translation>
    </message>
    <message>
        <source>Использовать указанный идентификатор транзакций</source>
        <translation>Використовувати вказаний ідентифікатор транзакції</translation>
    </message>
    <message>
        <source>Не выводить дополнительную информацию для банковской карты</source>
        <translation>Не виводити додаткову інформацію для банківської картки</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Верхняя строка</source>
        <translation>Верхній рядок</translation>
    </message>
    <message>
        <source>Нижняя строка</source>
        <translation>Нижній рядок</translation>
    </message>
    <message>
        <source>Дата и время</source>
        <translation>Дата і час</translation>
    </message>
    <message>
        <source>Цифры штрих-кода</source>
        <translation>Цифри штрих-коду</translation>
    </message>
    <message>
        <source>Выводить цифровое значение штрих-кода</source>
        <translation>Виводити цифрове значення штрих-коду</translation>
    </message>
    <message>
        <source>Открыть чек</source>
        <translation>Відкрити чек</translation>
    </message>
    <message>
        <source>Продать</source>
        <translation>Продати</translation>
    </message>
    <message>
        <source>Продажа ВЕКР</source>
        <translation>Продаж ВЕКР</translation>
    </message>
    <message>
        <source> на товар</source>
        <translation> на товар</translation>
    </message>
    <message>
        <source>на подсумму</source>
        <translation>на підсумок</translation>
    </message>
    <message>
        <source>с налоговой группы</source>
        <translation>з податкової групи</translation>
    </message>
    <message>
        <source>Аннулирование всего чека</source>
        <translation>Анулювання всього чека</translation>
    </message>
    <message>
        <source>Начало аннулирования</source>
        <translation>Початок анулювання</translation>
    </message>
    <message>
        <source>Конец аннулирования</source>
        <translation>Кінець анулювання</translation>
    </message>
    <message>
        <source>Отмена аннулирования</source>
        <translation>Скасування анулювання</translation>
    </message>
    <message>
        <source>Печать комментария</source>
        <translation>Друк коментаря</translation>
    </message>
    <message>
        <source>Печать итога</source>
        <translation>Друк підсумку</translation>
    </message>
    <message>
        <source>Оплатить</source>
        <translation>Оплатити</translation>
    </message>
    <message>
        <source>Закрыть чек</source>
        <translation>Закрити чек</translation>
    </message>
    <message>
        <source>Вывод на индикатор</source>
        <translation>Вивід на індикатор</translation>
    </message>
    <message>
        <source>Штрих-код EAN13</source>
        <translation>Штрих-код EAN13</translation>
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
        <source>Отмена</source>
        <translation>Скасувати</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Номер оператора:</source>
        <translation>Номер оператора:</translation>
    </message>
    <message>
        <source>Товары</source>
        <translation>Товари</translation>
    </message>
    <message>
        <source>Цена за ед.:</source>
        <translation>Ціна за од.:</translation>
    </message>
    <message>
        <source>Кол-во:</source>
        <translation>К-сть:</translation>
    </message>
    <message>
        <source>Скидка процентная</source>
        <translation>Знижка у відсотках</translation>
    </message>
    <message>
        <source>Скидка абсолютная</source>
        <translation>Знижка сумою</translation>
    </message>
    <message>
        <source>Сумма по чеку:</source>
        <translation>Сума за чеком:</translation>
    </message>
    <message>
        <source>Тип штрихкода:</source>
        <translation>Тип штрих-коду:</translation>
    </message>
    <message>
        <source>Ширина столбца штрих-кода:</source>
        <translation>Ширина стовпця штрих-коду:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Висота:</translation>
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
        <source>Номер оператора</source>
        <translation>Номер оператора</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка открытия чека!</source>
        <translation>Тайм-аут пристрою! Помилка відкриття чека!</translation>
    </message>
    <message>
        <source>Ошибка открытия чека</source>
        <translation>Помилка відкриття чека</translation>
    </message>
    <message>
        <source>Не выбран товар!</source>
        <translation>Не вибрано товар!</translation>
    </message>
    <message>
        <source>Товар: %1</source>
        <translation>Товар: %1</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>К-сть</translation>
    </message>
    <message>
        <source>«Кол-во»: «%1» - количество должно быть больше 0, не более трёх знаков после точки.</source>
        <translation>«К-сть»: «%1» - кількість має бути більшою за 0, не більше трьох знаків після крапки.</translation>
    </message>
    <message>
        <source>Цена за ед.</source>
        <translation>Ціна за од.</translation>
    </message>
    <message>
        <source>«Цена за ед.»: «%1» - цена не может быть отрицательной, не более двух знаков после точки.</source>
        <translation>«Ціна за од.»: «%1» - ціна не може бути від&apos;ємною, не більше двох знаків після крапки.</translation>
    </message>
    <message>
        <source>Номер получателя ВЕКР</source>
        <translation>Номер одержувача ВЕКР</translation>
    </message>
    <message>
        <source>Ошибка %1</source>
        <translation>Помилка %1</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка продажи VEKR!</source>
        <translation>Тайм-аут пристрою! Помилка продажу VEKR!</translation>
    </message>
    <message>
        <source>Ошибка продажи  VEKR</source>
        <translation>Помилка продажу  VEKR</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка продажи!</source>
        <translation>Тайм-аут пристрою! Помилка продажу!</translation>
    </message>
    <message>
        <source>Ошибка продажи</source>
        <translation>Помилка продажу</translation>
    </message>
    <message>
        <source>Налоговая группа</source>
        <translation>Податкова група</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка надбавки-скидки!</source>
        <translation>Тайм-аут пристрою! Помилка націнки-знижки!</translation>
    </message>
    <message>
        <source>Ошибка надбавки-скидки</source>
        <translation>Помилка націнки-знижки</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка аннулирования!</source>
        <translation>Тайм-аут пристрою! Помилка анулювання!</translation>
    </message>
    <message>
        <source>Ошибка аннулирования</source>
        <translation>Помилка анулювання</translation>
    </message>
    <message>
        <source>Комментарий</source>
        <translation>Коментар</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка печати комментария!</source>
        <translation>Тайм-аут пристрою! Помилка друку коментаря!</translation>
    </message>
    <message>
        <source>Ошибка печати комментария</source>
        <translation>Помилка друку коментаря</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка печати итога!</source>
        <translation>Тайм-аут пристрою! Помилка друку підсумку!</translation>
    </message>
    <message>
        <source>Ошибка печати итога</source>
        <translation>Помилка друку підсумку</translation>
    </message>
    <message>
        <source>Ошибочный тип оплаты</source>
        <translation>Помилковий тип оплати</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка оплаты чека!</source>
        <translation>Тайм-аут пристрою! Помилка оплати чека!</translation>
    </message>
    <message>
        <source>Ошибка оплаты чека</source>
        <translation>Помилка оплати чека</translation>
    </message>
    <message>
        <source>Идентификатор транзакции</source>
        <translation>Ідентифікатор транзакції</translation>
    </message>
    <message>
        <source>Внимание! Банковский терминал!</source>
        <translation>Увага! Банківський термінал!</translation>
    </message>
    <message>
        <source>
Транзакция: %1</source>
        <translation>
Транзакція: %1</translation>
    </message>
    <message>
        <source>Ошибка оплаты чека банковской картой</source>
        <translation>Помилка оплати чека банківською карткою</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка оплаты банковской картой!</source>
        <translation>Тайм-аут пристрою! Помилка оплати банківською карткою!</translation>
    </message>
    <message>
        <source>Оплата банковской картой отменена: терминал не списывал оплату с карты, в чеке ничего не зарегистрировано.</source>
        <translation>Оплату банківською карткою скасовано: термінал не списував оплату з картки, у чеку нічого не зареєстровано.</translation>
    </message>
    <message>
        <source>Оплата отклонена терминалом. Ничего не зарегистрировано.</source>
        <translation>Оплату відхилено терміналом. Нічого не зареєстровано.</translation>
    </message>
    <message>
        <source>Оплату банковской картой уже нельзя было отменить: терминал списал оплату с карты, оплата зарегистрирована в чеке.
Транзакция: %1</source>
        <translation>Оплату банківською карткою вже не можна було скасувати: термінал списав оплату з картки, оплату зареєстровано в чеку.
Транзакція: %1</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка закрыиия чека!</source>
        <translation>Тайм-аут пристрою! Помилка закриття чека!</translation>
    </message>
    <message>
        <source>Ошибка закрытия чека</source>
        <translation>Помилка закриття чека</translation>
    </message>
    <message>
        <source>Текст</source>
        <translation>Текст</translation>
    </message>
    <message>
        <source>Штрих-код %1</source>
        <translation>Штрих-код %1</translation>
    </message>
    <message>
        <source>Некорректно указана высота штрих-кода! Ошибка!</source>
        <translation>Некоректно вказано висоту штрих-коду! Помилка!</translation>
    </message>
    <message>
        <source>Длина штрих-кода больше 12 символов! Ошибка!</source>
        <translation>Довжина штрих-коду більша за 12 символів! Помилка!</translation>
    </message>
    <message>
        <source>Длина QR-кода больше 58 символов! Ошибка!</source>
        <translation>Довжина QR-коду більша за 58 символів! Помилка!</translation>
    </message>
    <message>
        <source>Штрих-код</source>
        <translation>Штрих-код</translation>
    </message>
    <message>
        <source>Ошибка печати штрих-кода</source>
        <translation>Помилка друку штрих-коду</translation>
    </message>
</context>
<context>
    <name>TForm22</name>
    <message>
        <source>Подтверждение программирования</source>
        <translation>Підтвердження програмування</translation>
    </message>
    <message>
        <source>Запрограммировать фискальный номер</source>
        <translation>Запрограмувати фіскальний номер</translation>
    </message>
    <message>
        <source>Запрограммировать идентификационный/налоговый номер РРО</source>
        <translation>Запрограмувати ідентифікаційний/податковий номер РРО</translation>
    </message>
    <message>
        <source>Запрограммировать налоги</source>
        <translation>Запрограмувати податки</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Скасувати</translation>
    </message>
</context>
<context>
    <name>TForm23</name>
    <message>
        <source>Печать дневных отчетов</source>
        <translation>Друк денних звітів</translation>
    </message>
    <message>
        <source>X-отчет</source>
        <translation>X-звіт</translation>
    </message>
    <message>
        <source>Z-отчет</source>
        <translation>Z-звіт</translation>
    </message>
    <message>
        <source>Состояние регистратора</source>
        <translation>Стан реєстратора</translation>
    </message>
    <message>
        <source>Печать контрольной ленты</source>
        <translation>Друк контрольної стрічки</translation>
    </message>
    <message>
        <source>Обнуления контрольной ленты</source>
        <translation>Обнулення контрольної стрічки</translation>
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
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Обнуление контрольной ленты</source>
        <translation>Обнулення контрольної стрічки</translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
    </message>
</context>
<context>
    <name>TForm24</name>
    <message>
        <source>Отчет по реализованным товарам</source>
        <translation>Звіт за реалізованими товарами</translation>
    </message>
    <message>
        <source>Сделать отчет</source>
        <translation>Сформувати звіт</translation>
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
        <source>Код первого товара:</source>
        <translation>Код першого товару:</translation>
    </message>
    <message>
        <source>Код последнего товара:</source>
        <translation>Код останнього товару:</translation>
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
        <source>Код первого товара</source>
        <translation>Код першого товару</translation>
    </message>
    <message>
        <source>Код последнего товара</source>
        <translation>Код останнього товару</translation>
    </message>
</context>
<context>
    <name>TForm25</name>
    <message>
        <source>Печать периодического отчета </source>
        <translation>Друк періодичного звіту </translation>
    </message>
    <message>
        <source>По дате/номеру</source>
        <translation>За датою/номером</translation>
    </message>
    <message>
        <source>По дате</source>
        <translation>За датою</translation>
    </message>
    <message>
        <source>По номеру</source>
        <translation>За номером</translation>
    </message>
    <message>
        <source>Полный/сокращенный</source>
        <translation>Повний/скорочений</translation>
    </message>
    <message>
        <source>Сокращенный</source>
        <translation>Скорочений</translation>
    </message>
    <message>
        <source>Полный</source>
        <translation>Повний</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Дата</translation>
    </message>
    <message>
        <source>Дата первого отчета:</source>
        <translation>Дата першого звіту:</translation>
    </message>
    <message>
        <source>Дата последнего отчета:</source>
        <translation>Дата останнього звіту:</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Номер первого отчета:</source>
        <translation>Номер першого звіту:</translation>
    </message>
    <message>
        <source>Номер последнего отчета:</source>
        <translation>Номер останнього звіту:</translation>
    </message>
    <message>
        <source>Сделать отчет</source>
        <translation>Сформувати звіт</translation>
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
        <source>Номер первого отчета</source>
        <translation>Номер першого звіту</translation>
    </message>
    <message>
        <source>Номер последнего отчета</source>
        <translation>Номер останнього звіту</translation>
    </message>
</context>
<context>
    <name>TForm26</name>
    <message>
        <source>Печать дневных отчетов</source>
        <translation>Друк денних звітів</translation>
    </message>
    <message>
        <source>Параметры регистратора</source>
        <translation>Параметри реєстратора</translation>
    </message>
    <message>
        <source>Не изменять</source>
        <translation>Не змінювати</translation>
    </message>
    <message>
        <source>По умолчанию (2)</source>
        <translation>Типова (2)</translation>
    </message>
    <message>
        <source>Светлая</source>
        <translation>Світла</translation>
    </message>
    <message>
        <source>Нормальнаяl</source>
        <translation>Нормальна</translation>
    </message>
    <message>
        <source>Темная</source>
        <translation>Темна</translation>
    </message>
    <message>
        <source> Экстра-Темная</source>
        <translation> Екстра-темна</translation>
    </message>
    <message>
        <source>Параметры документа</source>
        <translation>Параметри документа</translation>
    </message>
    <message>
        <source>Очистить все</source>
        <translation>Очистити все</translation>
    </message>
    <message>
        <source>Установить все</source>
        <translation>Встановити все</translation>
    </message>
    <message>
        <source>Расширенные параметры печати</source>
        <translation>Розширені параметри друку</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Записати</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Прочитати</translation>
    </message>
    <message>
        <source>Состояние регистратора</source>
        <translation>Стан реєстратора</translation>
    </message>
    <message>
        <source>Скорость обмена:</source>
        <translation>Швидкість обміну:</translation>
    </message>
    <message>
        <source>Контрастность печати:</source>
        <translation>Контрастність друку:</translation>
    </message>
    <message>
        <source>Импульс открытия денежного ящика (Hex) :</source>
        <translation>Імпульс відкриття грошової скриньки (Hex) :</translation>
    </message>
    <message>
        <source>Импульс закрытия денежного ящика (Hex) :</source>
        <translation>Імпульс закриття грошової скриньки (Hex) :</translation>
    </message>
    <message>
        <source>Количество символов в одной линии наименования товара:</source>
        <translation>Кількість символів в одному рядку назви товару:</translation>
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
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>«Импульс открытия денежного ящика»: «%1» - нужны 1-2 шестнадцатеричные цифры.</source>
        <translation>«Імпульс відкриття грошової скриньки»: «%1» - потрібні 1-2 шістнадцяткові цифри.</translation>
    </message>
    <message>
        <source>«Импульс закрытия денежного ящика»: «%1» - нужны 1-2 шестнадцатеричные цифры.</source>
        <translation>«Імпульс закриття грошової скриньки»: «%1» - потрібні 1-2 шістнадцяткові цифри.</translation>
    </message>
    <message>
        <source>Количество символов в одной линии наименования товара</source>
        <translation>Кількість символів в одному рядку назви товару</translation>
    </message>
    <message>
        <source>Невозможно подключить порт</source>
        <translation>Неможливо підключити порт</translation>
    </message>
</context>
<context>
    <name>TForm27</name>
    <message>
        <source>Дата и время</source>
        <translation>Дата і час</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Прочитать дату и время</source>
        <translation>Прочитати дату і час</translation>
    </message>
    <message>
        <source>Установить дату и время</source>
        <translation>Встановити дату і час</translation>
    </message>
    <message>
        <source>Состояние регистратора</source>
        <translation>Стан реєстратора</translation>
    </message>
    <message>
        <source>Дата (DDMMYY): </source>
        <translation>Дата (DDMMYY): </translation>
    </message>
    <message>
        <source>Время (HHMM):</source>
        <translation>Час (HHMM):</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>«Время»: «%1» - нужно время HHMM (часы 00-23, минуты 00-59).</source>
        <translation>«Час»: «%1» - потрібен час HHMM (години 00-23, хвилини 00-59).</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка!</source>
        <translation>Тайм-аут пристрою! Помилка!</translation>
    </message>
    <message>
        <source>Ошибка установки времени!</source>
        <translation>Помилка встановлення часу!</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Ошибка чтения времени!
  %1</source>
        <translation>Помилка читання часу!
  %1</translation>
    </message>
    <message>
        <source>Ошибка чтения времени!</source>
        <translation>Помилка читання часу!</translation>
    </message>
</context>
<context>
    <name>TForm28</name>
    <message>
        <source>Ошибка выполнения команды. Таймаут</source>
        <translation>Помилка виконання команди. Тайм-аут</translation>
    </message>
    <message>
        <source>Неверная контрольная сумма</source>
        <translation>Неправильна контрольна сума</translation>
    </message>
    <message>
        <source>Неверный код команды!</source>
        <translation>Неправильний код команди!</translation>
    </message>
    <message>
        <source>Отсутствует последний разделитель - ;. Ошибка!</source>
        <translation>Відсутній останній роздільник - ;. Помилка!</translation>
    </message>
    <message>
        <source>Монитор для фискального регистратора + запуск скриптов</source>
        <translation>Монітор фіскального реєстратора + запуск скриптів</translation>
    </message>
    <message>
        <source>Не перерисовывать форму</source>
        <translation>Не перемальовувати форму</translation>
    </message>
    <message>
        <source>Не выводить данные</source>
        <translation>Не виводити дані</translation>
    </message>
    <message>
        <source>Очистить сообщения</source>
        <translation>Очистити повідомлення</translation>
    </message>
    <message>
        <source>Выполнение команды</source>
        <translation>Виконання команди</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Виконати</translation>
    </message>
    <message>
        <source>Повторить команду</source>
        <translation>Повторити команду</translation>
    </message>
    <message>
        <source>В список</source>
        <translation>До списку</translation>
    </message>
    <message>
        <source>Пароль: </source>
        <translation>Пароль: </translation>
    </message>
    <message>
        <source>Код команды: </source>
        <translation>Код команди: </translation>
    </message>
    <message>
        <source>Данные:</source>
        <translation>Дані:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Статус:</source>
        <translation>Статус:</translation>
    </message>
    <message>
        <source>Имя  файла:</source>
        <translation>Ім&apos;я  файлу:</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Відкрити файл</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>Шаг</source>
        <translation>Крок</translation>
    </message>
    <message>
        <source>Ном. стр. скрипта:</source>
        <translation>Ном. рядка скрипту:</translation>
    </message>
    <message>
        <source>Переменные</source>
        <translation>Змінні</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>%1
Файл не добавлен в список последних файлов.</source>
        <translation>%1
Файл не додано до списку останніх файлів.</translation>
    </message>
    <message>
        <source>В поле «Ном. стр. скрипта:» должно быть число прочитанных строк: целое, не меньше 0 (сейчас «%1»).</source>
        <translation>У полі «Ном. рядка скрипту:» має бути кількість прочитаних рядків: ціле, не менше 0 (зараз «%1»).</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Текстовые файлы (*.txt *.TXT);;Все (*)</source>
        <translation>Текстові файли (*.txt *.TXT);;Усі (*)</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>О программе Kasmon</source>
        <translation>Про програму Kasmon</translation>
    </message>
    <message>
        <source>ПО Kasmon (вер. %1 %2)</source>
        <translation>ПЗ Kasmon (вер. %1 %2)</translation>
    </message>
    <message>
        <source>ПО инициализации регистраторов Voltra RG-4252T, RG-T371, </source>
        <translation>ПЗ ініціалізації реєстраторів Voltra RG-4252T, RG-T371, </translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Файл настроек: %1</source>
        <translation>Файл налаштувань: %1</translation>
    </message>
    <message>
        <source>Файл недоступен для записи: изменения настроек не сохраняются.</source>
        <translation>Файл недоступний для запису: зміни налаштувань не зберігаються.</translation>
    </message>
</context>
<context>
    <name>TForm31</name>
    <message>
        <source>Печать дополнительных дневных отчетов</source>
        <translation>Друк додаткових денних звітів</translation>
    </message>
    <message>
        <source>Отчет по отделам</source>
        <translation>Звіт за відділами</translation>
    </message>
    <message>
        <source>Отчет по операторам</source>
        <translation>Звіт за операторами</translation>
    </message>
    <message>
        <source>Вывести контрольную ленту</source>
        <translation>Вивести контрольну стрічку</translation>
    </message>
    <message>
        <source>Отчет</source>
        <translation>Звіт</translation>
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
        <source>Тип отчета:</source>
        <translation>Тип звіту:</translation>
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
        <source>Печать дополнительных дневных отчетов </source>
        <translation>Друк додаткових денних звітів </translation>
    </message>
</context>
<context>
    <name>TForm32</name>
    <message>
        <source>Позиция десятичной точки</source>
        <translation>Позиція десяткової крапки</translation>
    </message>
    <message>
        <source>Позиция десятичной точки (гривны/копейки)</source>
        <translation>Позиція десяткової крапки (гривні/копійки)</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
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
        <source>Состояние регистратора</source>
        <translation>Стан реєстратора</translation>
    </message>
    <message>
        <source>Позиция десятичной точки:</source>
        <translation>Позиція десяткової крапки:</translation>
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
</context>
<context>
    <name>TForm34</name>
    <message>
        <source>Разрешено</source>
        <translation>Дозволено</translation>
    </message>
    <message>
        <source>Запрещено</source>
        <translation>Заборонено</translation>
    </message>
    <message>
        <source>Параметры оплаты</source>
        <translation>Параметри оплати</translation>
    </message>
    <message>
        <source>Добавить форму оплаты</source>
        <translation>Додати форму оплати</translation>
    </message>
    <message>
        <source>Разрешение использования при продаже</source>
        <translation>Дозвіл використання під час продажу</translation>
    </message>
    <message>
        <source>Разрешение использования при возврате</source>
        <translation>Дозвіл використання під час повернення</translation>
    </message>
    <message>
        <source>Разрешение начисления сдачи наличными</source>
        <translation>Дозвіл видачі решти готівкою</translation>
    </message>
    <message>
        <source>Работа с терминалом</source>
        <translation>Робота з терміналом</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Додати</translation>
    </message>
    <message>
        <source>Наименование:</source>
        <translation>Назва:</translation>
    </message>
    <message>
        <source>Номер:</source>
        <translation>Номер:</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Прочитати</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Номер</source>
        <translation>Номер</translation>
    </message>
    <message>
        <source>Название</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Продажа</source>
        <translation>Продаж</translation>
    </message>
    <message>
        <source>Возврат</source>
        <translation>Повернення</translation>
    </message>
    <message>
        <source>Сдача наличными</source>
        <translation>Решта готівкою</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Добавление формы оплаты</source>
        <translation>Додавання форми оплати</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Чтение форм оплаты</source>
        <translation>Читання форм оплати</translation>
    </message>
</context>
<context>
    <name>TForm35</name>
    <message>
        <source>   Модель:%1,    Версия:%2,     %3.</source>
        <translation>   Модель:%1,    Версія:%2,     %3.</translation>
    </message>
    <message>
        <source>Аннулирование и закрытие чека</source>
        <translation>Анулювання і закриття чека</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Закрыть чек</source>
        <translation>Закрити чек</translation>
    </message>
    <message>
        <source>Аннулировать чек</source>
        <translation>Анулювати чек</translation>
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
        <source>Открыт нефискальный чек</source>
        <translation>Відкрито нефіскальний чек</translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
    </message>
    <message>
        <source>Нет открытых чеков</source>
        <translation>Немає відкритих чеків</translation>
    </message>
    <message>
        <source>Ошибка аннулирования</source>
        <translation>Помилка анулювання</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка аннулирования!</source>
        <translation>Тайм-аут пристрою! Помилка анулювання!</translation>
    </message>
    <message>
        <source>Ошибка закрытия чека</source>
        <translation>Помилка закриття чека</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка закрыиия чека!</source>
        <translation>Тайм-аут пристрою! Помилка закриття чека!</translation>
    </message>
</context>
<context>
    <name>TForm36</name>
    <message>
        <source>Результат операции</source>
        <translation>Результат операції</translation>
    </message>
    <message>
        <source>Продолжить</source>
        <translation>Продовжити</translation>
    </message>
    <message>
        <source>не программировался.</source>
        <translation>не програмувався.</translation>
    </message>
    <message>
        <source>не программировались.</source>
        <translation>не програмувалися.</translation>
    </message>
    <message>
        <source>Фискальный номер - %1</source>
        <translation>Фіскальний номер - %1</translation>
    </message>
    <message>
        <source>Регистрационный номер - %1</source>
        <translation>Реєстраційний номер - %1</translation>
    </message>
    <message>
        <source>Ставки налогов - %1</source>
        <translation>Ставки податків - %1</translation>
    </message>
</context>
<context>
    <name>TForm37</name>
    <message>
        <source>Отсутствует</source>
        <translation>Відсутня</translation>
    </message>
    <message>
        <source>Программирование фискальных параметров</source>
        <translation>Програмування фіскальних параметрів</translation>
    </message>
    <message>
        <source>Идентификационный номер</source>
        <translation>Ідентифікаційний номер</translation>
    </message>
    <message>
        <source>Налоговый номер</source>
        <translation>Податковий номер</translation>
    </message>
    <message>
        <source>Заводской номер регистратора:</source>
        <translation>Заводський номер реєстратора:</translation>
    </message>
    <message>
        <source>(ІД)</source>
        <translation>(ІД)</translation>
    </message>
    <message>
        <source>(ПН)</source>
        <translation>(ПН)</translation>
    </message>
    <message>
        <source>Регистрационный номер РРО:</source>
        <translation>Реєстраційний номер РРО:</translation>
    </message>
    <message>
        <source>Фискальный номер:</source>
        <translation>Фіскальний номер:</translation>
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
        <source>Прочитать</source>
        <translation>Прочитати</translation>
    </message>
    <message>
        <source>Запрограммировать</source>
        <translation>Запрограмувати</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Налог</source>
        <translation>Податок</translation>
    </message>
    <message>
        <source>Тип налога</source>
        <translation>Тип податку</translation>
    </message>
    <message>
        <source>Ставка налога</source>
        <translation>Ставка податку</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Назва</translation>
    </message>
    <message>
        <source>Связанная налоговая группа</source>
        <translation>Пов&apos;язана податкова група</translation>
    </message>
    <message>
        <source>Налог %1</source>
        <translation>Податок %1</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Таймаут устройства! %1 Ошибка!</source>
        <translation>Тайм-аут пристрою! %1 Помилка!</translation>
    </message>
    <message>
        <source>Ошибка %1!</source>
        <translation>Помилка %1!</translation>
    </message>
    <message>
        <source>Ошибка чтения налоговых групп!</source>
        <translation>Помилка читання податкових груп!</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка чтения налога!</source>
        <translation>Тайм-аут пристрою! Помилка читання податку!</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>%1, Наименование</source>
        <translation>%1, Назва</translation>
    </message>
    <message>
        <source>Фискальный номер</source>
        <translation>Фіскальний номер</translation>
    </message>
    <message>
        <source>Неверная длина фискального номера, исправьте!</source>
        <translation>Неправильна довжина фіскального номера, виправте!</translation>
    </message>
    <message>
        <source>Неверный длина идентификационного номера, исправьте!</source>
        <translation>Неправильна довжина ідентифікаційного номера, виправте!</translation>
    </message>
    <message>
        <source>Неверный длина налогового номера, исправьте!</source>
        <translation>Неправильна довжина податкового номера, виправте!</translation>
    </message>
    <message>
        <source>не программировались.</source>
        <translation>не програмувалися.</translation>
    </message>
    <message>
        <source>не программировался.</source>
        <translation>не програмувався.</translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка программирования налога!</source>
        <translation>Тайм-аут пристрою! Помилка програмування податку!</translation>
    </message>
    <message>
        <source>Ошибка программирования налога %1  
  Операция остановлена!</source>
        <translation>Помилка програмування податку %1  
  Операцію зупинено!</translation>
    </message>
    <message>
        <source>успешно.</source>
        <translation>успішно.</translation>
    </message>
    <message>
        <source>ошибка.</source>
        <translation>помилка.</translation>
    </message>
    <message>
        <source>Таймаут устройства! SetFiscalNumber Ошибка!</source>
        <translation>Тайм-аут пристрою! SetFiscalNumber Помилка!</translation>
    </message>
    <message>
        <source>SetFiscalNumber Ошибка!  
  Операция остановлена!</source>
        <translation>SetFiscalNumber Помилка!  
  Операцію зупинено!</translation>
    </message>
    <message>
        <source>Таймаут устройства! SetTaxIdNumber Ошибка!</source>
        <translation>Тайм-аут пристрою! SetTaxIdNumber Помилка!</translation>
    </message>
    <message>
        <source>Ошибка SetTaxIdNumber!</source>
        <translation>Помилка SetTaxIdNumber!</translation>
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
    <message numerus="yes">
        <source>«%1»: строка длиннее %n символов.</source>
        <translation>
            <numerusform>«%1»: рядок довший за %n символ.</numerusform>
            <numerusform>«%1»: рядок довший за %n символи.</numerusform>
            <numerusform>«%1»: рядок довший за %n символів.</numerusform>
        </translation>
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
    <name>TForm40</name>
    <message>
        <source>Переменные</source>
        <translation>Змінні</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Значения</source>
        <translation>Значення</translation>
    </message>
</context>
<context>
    <name>TForm41</name>
    <message>
        <source>Копия чека</source>
        <translation>Копія чека</translation>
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
        <source>Первый сквозной номер чека:</source>
        <translation>Перший наскрізний номер чека:</translation>
    </message>
    <message>
        <source>Последний сквозной номер чека:</source>
        <translation>Останній наскрізний номер чека:</translation>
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
        <source>Первый сквозной номер чека</source>
        <translation>Перший наскрізний номер чека</translation>
    </message>
    <message>
        <source>Последний сквозной номер чека</source>
        <translation>Останній наскрізний номер чека</translation>
    </message>
    <message>
        <source>Печать копии чека</source>
        <translation>Друк копії чека</translation>
    </message>
    <message>
        <source>Печать копии чека </source>
        <translation>Друк копії чека </translation>
    </message>
</context>
<context>
    <name>TForm42</name>
    <message>
        <source>Параметры сервера удаленного сервиса</source>
        <translation>Параметри сервера віддаленого сервісу</translation>
    </message>
    <message>
        <source>Проверка состояния удаленного доступа </source>
        <translation>Перевірка стану віддаленого доступу </translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Запись параметров сервера удаленного доступа в файл</source>
        <translation>Запис параметрів сервера віддаленого доступу у файл</translation>
    </message>
    <message>
        <source>Чтение параметров сервера удаленного доступа из файла</source>
        <translation>Читання параметрів сервера віддаленого доступу з файлу</translation>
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
        <source>Адрес сервера для удаленного доступа:</source>
        <translation>Адреса сервера для віддаленого доступу:</translation>
    </message>
    <message>
        <source>Порт назначения для удаленного доступа:</source>
        <translation>Порт призначення для віддаленого доступу:</translation>
    </message>
    <message>
        <source>Периодичность связи (мин.):</source>
        <translation>Періодичність зв&apos;язку (хв.):</translation>
    </message>
    <message>
        <source>Период повтора при неудачной попытке связи (сек.):</source>
        <translation>Період повтору після невдалої спроби зв&apos;язку (с):</translation>
    </message>
    <message>
        <source>DNS имя сервера</source>
        <translation>DNS-ім&apos;я сервера</translation>
    </message>
    <message>
        <source>Формат - адрес IP</source>
        <translation>Формат - IP-адреса</translation>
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
    <name>TForm48</name>
    <message>
        <source>QKS212 дневные отчеты</source>
        <translation>QKS212 денні звіти</translation>
    </message>
    <message>
        <source>X-отчет</source>
        <translation>X-звіт</translation>
    </message>
    <message>
        <source>Z-отчет</source>
        <translation>Z-звіт</translation>
    </message>
    <message>
        <source>Состояние регистратора</source>
        <translation>Стан реєстратора</translation>
    </message>
    <message>
        <source>Выгрузка и обнуления контрольной ленты</source>
        <translation>Вивантаження і обнулення контрольної стрічки</translation>
    </message>
    <message>
        <source>Обнулить базу товаров</source>
        <translation>Обнулити базу товарів</translation>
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
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Печать дневных отчетов</source>
        <translation>Друк денних звітів</translation>
    </message>
    <message>
        <source>Ошибка </source>
        <translation>Помилка </translation>
    </message>
    <message>
        <source>Таймаут устройства! Ошибка!</source>
        <translation>Тайм-аут пристрою! Помилка!</translation>
    </message>
</context>
<context>
    <name>TForm49</name>
    <message>
        <source>Параметры связи с сервером эквайера</source>
        <translation>Параметри зв&apos;язку із сервером еквайра</translation>
    </message>
    <message>
        <source>Чтение настроек сети</source>
        <translation>Читання налаштувань мережі</translation>
    </message>
    <message>
        <source>Ошибка настройки сети</source>
        <translation>Помилка налаштування мережі</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды настройки сети. Таймаут</source>
        <translation>Помилка виконання команди налаштування мережі. Тайм-аут</translation>
    </message>
    <message>
        <source>Запись параметров связи в файл</source>
        <translation>Запис параметрів зв&apos;язку у файл</translation>
    </message>
    <message>
        <source>Чтение параметров связи из файла</source>
        <translation>Читання параметрів зв&apos;язку з файлу</translation>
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
        <source>Адрес эквайера:</source>
        <translation>Адреса еквайра:</translation>
    </message>
    <message>
        <source>Порт эквайера:</source>
        <translation>Порт еквайра:</translation>
    </message>
    <message>
        <source>Периодичность связи (мин.):</source>
        <translation>Періодичність зв&apos;язку (хв.):</translation>
    </message>
    <message>
        <source>Период повтора при неудачной попытке связи (сек.):</source>
        <translation>Період повтору після невдалої спроби зв&apos;язку (с):</translation>
    </message>
    <message>
        <source>DNS имя эквайера</source>
        <translation>DNS-ім&apos;я еквайра</translation>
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
    <name>TForm54</name>
    <message>
        <source>Печать копии чека </source>
        <translation>Друк копії чека </translation>
    </message>
    <message>
        <source>Ошибка! Таймаут устройства!</source>
        <translation>Помилка! Тайм-аут пристрою!</translation>
    </message>
    <message>
        <source>Копия чека (&quot;КСЕФ&quot;)</source>
        <translation>Копія чека (&quot;КСЕФ&quot;)</translation>
    </message>
    <message>
        <source>Поиск и печать документов  по датам</source>
        <translation>Пошук і друк документів  за датами</translation>
    </message>
    <message>
        <source>напечатать документы</source>
        <translation>надрукувати документи</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Виконати</translation>
    </message>
    <message>
        <source>Время:</source>
        <translation>Час:</translation>
    </message>
    <message>
        <source>Начальная дата:</source>
        <translation>Початкова дата:</translation>
    </message>
    <message>
        <source>Конечная дата:</source>
        <translation>Кінцева дата:</translation>
    </message>
    <message>
        <source>Первый найденный номер:</source>
        <translation>Перший знайдений номер:</translation>
    </message>
    <message>
        <source>Последний найденный номер:</source>
        <translation>Останній знайдений номер:</translation>
    </message>
    <message>
        <source>Печать документов по номерам</source>
        <translation>Друк документів за номерами</translation>
    </message>
    <message>
        <source>Начальный номер:</source>
        <translation>Початковий номер:</translation>
    </message>
    <message>
        <source>Конечный номер:</source>
        <translation>Кінцевий номер:</translation>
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
        <source>Время</source>
        <translation>Час</translation>
    </message>
    <message>
        <source>«Время»: «%1» не является временем ЧЧММ (часы 00-23, минуты 00-59).</source>
        <translation>«Час»: «%1» не є часом ГГХХ (години 00-23, хвилини 00-59).</translation>
    </message>
    <message>
        <source>Начальный номер</source>
        <translation>Початковий номер</translation>
    </message>
    <message>
        <source>Конечный номер</source>
        <translation>Кінцевий номер</translation>
    </message>
</context>
<context>
    <name>TForm56</name>
    <message>
        <source>Параметры настройки WiFi</source>
        <translation>Параметри налаштування WiFi</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Прочитати</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Записати</translation>
    </message>
    <message>
        <source>Связь с роутером</source>
        <translation>Зв&apos;язок з роутером</translation>
    </message>
    <message>
        <source>Включить WiFi</source>
        <translation>Увімкнути WiFi</translation>
    </message>
    <message>
        <source>Выключить WiFi</source>
        <translation>Вимкнути WiFi</translation>
    </message>
    <message>
        <source>Наименование сети WiFi (SSID):</source>
        <translation>Назва мережі WiFi (SSID):</translation>
    </message>
    <message>
        <source>Режим авторизации:</source>
        <translation>Режим авторизації:</translation>
    </message>
    <message>
        <source>Алгоритм шифрования:</source>
        <translation>Алгоритм шифрування:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Командная строка:</source>
        <translation>Командний рядок:</translation>
    </message>
    <message>
        <source>Пароль команды:</source>
        <translation>Пароль команди:</translation>
    </message>
    <message>
        <source>Код ошибки:</source>
        <translation>Код помилки:</translation>
    </message>
    <message>
        <source>Порядок включения WiFi:</source>
        <translation>Порядок увімкнення WiFi:</translation>
    </message>
    <message>
        <source>1. Ввести параметры WiFi и нажать кнопку Записать.</source>
        <translation>1. Ввести параметри WiFi і натиснути кнопку Записати.</translation>
    </message>
    <message>
        <source>2. Нажать кнопку Включить WiFi.</source>
        <translation>2. Натиснути кнопку Увімкнути WiFi.</translation>
    </message>
    <message>
        <source>3. Проверить результат - кнопка Связь с роутером.</source>
        <translation>3. Перевірити результат - кнопка Зв&apos;язок з роутером.</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды. Таймаут</source>
        <translation>Помилка виконання команди. Тайм-аут</translation>
    </message>
    <message>
        <source>Неверная контрольная сумма</source>
        <translation>Неправильна контрольна сума</translation>
    </message>
    <message>
        <source>Наименование сети WiFi (SSID)</source>
        <translation>Назва мережі WiFi (SSID)</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Пароль команды</source>
        <translation>Пароль команди</translation>
    </message>
    <message>
        <source>Ошибка команды настройки WiFi</source>
        <translation>Помилка команди налаштування WiFi</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Ошибка команды связи с роутером</source>
        <translation>Помилка команди зв&apos;язку з роутером</translation>
    </message>
    <message>
        <source>Нет соединения</source>
        <translation>Немає з&apos;єднання</translation>
    </message>
    <message>
        <source>Соединение установлено: %1</source>
        <translation>З&apos;єднання встановлено: %1</translation>
    </message>
    <message>
        <source>Выполнено!</source>
        <translation>Виконано!</translation>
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
    <name>TForm59</name>
    <message>
        <source>Параметры сервера хранения КЛЕФ</source>
        <translation>Параметри сервера зберігання КСЕФ</translation>
    </message>
    <message>
        <source>Проверка состояния сервера хранения КЛЭФ</source>
        <translation>Перевірка стану сервера зберігання КСЕФ</translation>
    </message>
    <message>
        <source>Проверка состояния регистратора</source>
        <translation>Перевірка стану реєстратора</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Запись параметров сервера хранения КЛЕФ в файл</source>
        <translation>Запис параметрів сервера зберігання КСЕФ у файл</translation>
    </message>
    <message>
        <source>Чтение параметров сервера хранения КЛЕФ из файла</source>
        <translation>Читання параметрів сервера зберігання КСЕФ з файлу</translation>
    </message>
    <message>
        <source>Сетевой номер:</source>
        <translation>Мережевий номер:</translation>
    </message>
    <message>
        <source>Адрес сервера для хранения КЛЕФ:</source>
        <translation>Адреса сервера для зберігання КСЕФ:</translation>
    </message>
    <message>
        <source>Порт назначения:</source>
        <translation>Порт призначення:</translation>
    </message>
    <message>
        <source>Периодичность связи (сек.):</source>
        <translation>Періодичність зв&apos;язку (с):</translation>
    </message>
    <message>
        <source>DNS имя сервера</source>
        <translation>DNS-ім&apos;я сервера</translation>
    </message>
</context>
<context>
    <name>TForm6</name>
    <message>
        <source>Программирования логотипа</source>
        <translation>Програмування логотипа</translation>
    </message>
    <message>
        <source>Пароль для программирования:</source>
        <translation>Пароль для програмування:</translation>
    </message>
    <message>
        <source>Максимальный размер логотипа (по X, в пикселях):</source>
        <translation>Максимальний розмір логотипа (по X, у пікселях):</translation>
    </message>
    <message>
        <source>Максимальный размер логотипа (по Y, в пикселях):</source>
        <translation>Максимальний розмір логотипа (по Y, у пікселях):</translation>
    </message>
    <message>
        <source>Размер рисунка (по X, в пикселях):</source>
        <translation>Розмір зображення (по X, у пікселях):</translation>
    </message>
    <message>
        <source>Размер рисунка (по Y, в пикселях):</source>
        <translation>Розмір зображення (по Y, у пікселях):</translation>
    </message>
    <message>
        <source>Размер для загрузки (по X):</source>
        <translation>Розмір для завантаження (по X):</translation>
    </message>
    <message>
        <source>Размер для загрузки (по Y):</source>
        <translation>Розмір для завантаження (по Y):</translation>
    </message>
    <message>
        <source>Вид логотипа</source>
        <translation>Вигляд логотипа</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Відкрити</translation>
    </message>
    <message>
        <source>Программировать</source>
        <translation>Програмувати</translation>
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
        <source>Пароль для программирования</source>
        <translation>Пароль для програмування</translation>
    </message>
    <message>
        <source>Ошибка! Таймаут устройства!</source>
        <translation>Помилка! Тайм-аут пристрою!</translation>
    </message>
    <message>
        <source>BMP файл (*.BMP *.bmp)</source>
        <translation>Файл BMP (*.BMP *.bmp)</translation>
    </message>
    <message>
        <source>Размер для загрузки (по X)</source>
        <translation>Розмір для завантаження (по X)</translation>
    </message>
    <message>
        <source>Размер для загрузки (по Y)</source>
        <translation>Розмір для завантаження (по Y)</translation>
    </message>
    <message>
        <source>Ошибка записи логотипа:
  %1</source>
        <translation>Помилка запису логотипа:
  %1</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>
  Загружено строк: %1 из %2</source>
        <translation>
  Завантажено рядків: %1 з %2</translation>
    </message>
    <message>
        <source>Загрузка логотипа остановлена.%1</source>
        <translation>Завантаження логотипа зупинено.%1</translation>
    </message>
    <message>
        <source>Ошибка! Таймаут устройства!%1</source>
        <translation>Помилка! Тайм-аут пристрою!%1</translation>
    </message>
    <message>
        <source>Ошибка записи логотипа:
  %1%2</source>
        <translation>Помилка запису логотипа:
  %1%2</translation>
    </message>
    <message>
        <source>Строк: %1 из %2</source>
        <translation>Рядків: %1 з %2</translation>
    </message>
    <message>
        <source>, %1 строк/с, осталось %2 с</source>
        <translation>, %1 рядк./с, залишилося %2 с</translation>
    </message>
</context>
<context>
    <name>TForm60</name>
    <message>
        <source>Статус байт %1</source>
        <translation>Статус-байт %1</translation>
    </message>
</context>
<context>
    <name>TForm61</name>
    <message>
        <source>Инициализация Voltra KSR-21L</source>
        <translation>Ініціалізація Voltra KSR-21L</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Налаштування</translation>
    </message>
    <message>
        <source>Установить</source>
        <translation>Встановити</translation>
    </message>
    <message>
        <source>Провайдер</source>
        <translation>Провайдер</translation>
    </message>
    <message>
        <source>Запрос (USSD код)</source>
        <translation>Запит (USSD-код)</translation>
    </message>
    <message>
        <source>PIN-код SIM карты</source>
        <translation>PIN-код SIM-картки</translation>
    </message>
    <message>
        <source>Выключить GSM модем</source>
        <translation>Вимкнути GSM-модем</translation>
    </message>
    <message>
        <source>Включить GSM модем</source>
        <translation>Увімкнути GSM-модем</translation>
    </message>
    <message>
        <source>Запустить USSD запрос</source>
        <translation>Запустити USSD-запит</translation>
    </message>
    <message>
        <source>Выключить Bluetooth</source>
        <translation>Вимкнути Bluetooth</translation>
    </message>
    <message>
        <source>Включить Bluetooth</source>
        <translation>Увімкнути Bluetooth</translation>
    </message>
    <message>
        <source>Запретить роуминг в GSM сети</source>
        <translation>Заборонити роумінг у мережі GSM</translation>
    </message>
    <message>
        <source>Разрешить роуминг в GSM сети</source>
        <translation>Дозволити роумінг у мережі GSM</translation>
    </message>
    <message>
        <source>Выключить внешнюю антенну</source>
        <translation>Вимкнути зовнішню антену</translation>
    </message>
    <message>
        <source>Включить внешнюю антенну</source>
        <translation>Увімкнути зовнішню антену</translation>
    </message>
    <message>
        <source>Выключить Wi-Fi модем</source>
        <translation>Вимкнути Wi-Fi модем</translation>
    </message>
    <message>
        <source>Включить Wi-Fi модем</source>
        <translation>Увімкнути Wi-Fi модем</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Виконати</translation>
    </message>
    <message>
        <source>Выполнить запрос</source>
        <translation>Виконати запит</translation>
    </message>
    <message>
        <source>Информация о соединении</source>
        <translation>Інформація про з&apos;єднання</translation>
    </message>
    <message>
        <source>Качество связи (0-31):</source>
        <translation>Якість зв&apos;язку (0-31):</translation>
    </message>
    <message>
        <source>Было подключение GPRS</source>
        <translation>Було підключення GPRS</translation>
    </message>
    <message>
        <source>Модем выполняет USSD запрос</source>
        <translation>Модем виконує USSD-запит</translation>
    </message>
    <message>
        <source>GPRS подключение</source>
        <translation>Підключення GPRS</translation>
    </message>
    <message>
        <source>Bluetooth подключение</source>
        <translation>Підключення Bluetooth</translation>
    </message>
    <message>
        <source>Флаги</source>
        <translation>Прапорці</translation>
    </message>
    <message>
        <source>Не инициирован (модем)</source>
        <translation>Не ініціалізовано (модем)</translation>
    </message>
    <message>
        <source>Нет SIM-карты</source>
        <translation>Немає SIM-картки</translation>
    </message>
    <message>
        <source>Не введен PIN-код</source>
        <translation>Не введено PIN-код</translation>
    </message>
    <message>
        <source>Нужен PIN-код</source>
        <translation>Потрібен PIN-код</translation>
    </message>
    <message>
        <source>SIM-карта заблокирована</source>
        <translation>SIM-картку заблоковано</translation>
    </message>
    <message>
        <source>Работа модема запрещена</source>
        <translation>Роботу модема заборонено</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Очистити</translation>
    </message>
    <message>
        <source>Чтение USSD кода запроса</source>
        <translation>Читання USSD-коду запиту</translation>
    </message>
    <message>
        <source>Чтение USSD ответа</source>
        <translation>Читання USSD-відповіді</translation>
    </message>
    <message>
        <source>Имя оператора SIM карты</source>
        <translation>Назва оператора SIM-картки</translation>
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
        <source>Статус регистратора:</source>
        <translation>Статус реєстратора:</translation>
    </message>
    <message>
        <source>Шаг 1. Установить настройки сети (GSM):</source>
        <translation>Крок 1. Встановити налаштування мережі (GSM):</translation>
    </message>
    <message>
        <source>Шаг 2. Команды начальной инициализации:</source>
        <translation>Крок 2. Команди початкової ініціалізації:</translation>
    </message>
    <message>
        <source>Шаг 3... Информация о соединении:</source>
        <translation>Крок 3... Інформація про з&apos;єднання:</translation>
    </message>
    <message>
        <source>Шаг 3... Информация о операторе и платежном балансе:</source>
        <translation>Крок 3... Інформація про оператора і платіжний баланс:</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Установить настройки сети</source>
        <translation>Встановити налаштування мережі</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Начальная инициализация</source>
        <translation>Початкова ініціалізація</translation>
    </message>
    <message>
        <source>Качество связи (0-31): %1</source>
        <translation>Якість зв&apos;язку (0-31): %1</translation>
    </message>
    <message>
        <source>Качество связи (0-31): неизвестно</source>
        <translation>Якість зв&apos;язку (0-31): невідомо</translation>
    </message>
    <message>
        <source>Информация о мобильном операторе</source>
        <translation>Інформація про мобільного оператора</translation>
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
    <name>TForm63</name>
    <message>
        <source>Печать копии Z-отчетов и служебных вносов/выносов </source>
        <translation>Друк копій Z-звітів і службових внесень/вилучень </translation>
    </message>
    <message>
        <source>на печать выводятся только отчеты</source>
        <translation>друкуються лише звіти</translation>
    </message>
    <message>
        <source>на печать выводятся только служебные вносы и выносы</source>
        <translation>друкуються лише службові внесення і вилучення</translation>
    </message>
    <message>
        <source>на печать выводятся и отчеты, и служебные вносы и выносы</source>
        <translation>друкуються і звіти, і службові внесення та вилучення</translation>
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
        <source>Номер первого Z-отчета диапазона:</source>
        <translation>Номер першого Z-звіту діапазону:</translation>
    </message>
    <message>
        <source>Номер последнего Z-отчета диапазона:</source>
        <translation>Номер останнього Z-звіту діапазону:</translation>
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
        <source>Неправильный номер отчета. Ошибка!</source>
        <translation>Неправильний номер звіту. Помилка!</translation>
    </message>
    <message>
        <source>Выберите, что выводить на печать.</source>
        <translation>Виберіть, що друкувати.</translation>
    </message>
    <message>
        <source>Печать копии очетов</source>
        <translation>Друк копій звітів</translation>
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
    <name>TForm65</name>
    <message>
        <source>Параметры сервера Ethernet продаж</source>
        <translation>Параметри сервера Ethernet-продажів</translation>
    </message>
    <message>
        <source>Проверка состояния сервера Ethernet продаж</source>
        <translation>Перевірка стану сервера Ethernet-продажів</translation>
    </message>
    <message>
        <source>Ошибка выполнения команды установки параметров сервера</source>
        <translation>Помилка виконання команди встановлення параметрів сервера</translation>
    </message>
    <message>
        <source>Успешно!</source>
        <translation>Успішно!</translation>
    </message>
    <message>
        <source>Запись параметров сервера удаленного доступа в файл</source>
        <translation>Запис параметрів сервера віддаленого доступу у файл</translation>
    </message>
    <message>
        <source>Чтение параметров сервера удаленного доступа из файла</source>
        <translation>Читання параметрів сервера віддаленого доступу з файлу</translation>
    </message>
    <message>
        <source>Адрес сервера для удаленного сервиса:</source>
        <translation>Адреса сервера для віддаленого сервісу:</translation>
    </message>
    <message>
        <source>Порт назначения:</source>
        <translation>Порт призначення:</translation>
    </message>
    <message>
        <source>Периодичность связи (мин.):</source>
        <translation>Періодичність зв&apos;язку (хв.):</translation>
    </message>
    <message>
        <source>DNS имя сервера</source>
        <translation>DNS-ім&apos;я сервера</translation>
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
    <name>TForm8</name>
    <message>
        <source>Нефискальный чек</source>
        <translation>Нефіскальний чек</translation>
    </message>
    <message>
        <source>Строки для печати в нефискальном чеке:</source>
        <translation>Рядки для друку в нефіскальному чеку:</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Печать чека:</source>
        <translation>Друк чека:</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>; - недопустимый символ, 
   будет удален при печати чека!</source>
        <translation>; - неприпустимий символ, 
   його буде вилучено під час друку чека!</translation>
    </message>
    <message>
        <source>Ввод текста</source>
        <translation>Введення тексту</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
</context>
<context>
    <name>TForm9</name>
    <message>
        <source>Служебное внесение и изъятие денег</source>
        <translation>Службове внесення і вилучення коштів</translation>
    </message>
    <message>
        <source>Пароль:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <source>Сумма:</source>
        <translation>Сума:</translation>
    </message>
    <message>
        <source>Номер оператора:</source>
        <translation>Номер оператора:</translation>
    </message>
    <message>
        <source>Денег в кассе:</source>
        <translation>Коштів у касі:</translation>
    </message>
    <message>
        <source>Служебный внос</source>
        <translation>Службове внесення</translation>
    </message>
    <message>
        <source>Служебное изъятие</source>
        <translation>Службове вилучення</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Закрити</translation>
    </message>
    <message>
        <source>Служебное изъятие денег:
  %1</source>
        <translation>Службове вилучення коштів:
  %1</translation>
    </message>
    <message>
        <source>Служебный внос денег:
  %1</source>
        <translation>Службове внесення коштів:
  %1</translation>
    </message>
    <message>
        <source>Пароль</source>
        <translation>Пароль</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Сума</translation>
    </message>
    <message>
        <source>«Сумма»: сумма не может быть отрицательной.</source>
        <translation>«Сума»: сума не може бути від&apos;ємною.</translation>
    </message>
    <message>
        <source>Номер оператора</source>
        <translation>Номер оператора</translation>
    </message>
    <message>
        <source>Служебное изъятие денег - Успешно!</source>
        <translation>Службове вилучення коштів - Успішно!</translation>
    </message>
    <message>
        <source>Служебный внос денег - Успешно!</source>
        <translation>Службове внесення коштів - Успішно!</translation>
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
