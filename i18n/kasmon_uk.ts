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
    <name>TForm60</name>
    <message>
        <source>Статус байт %1</source>
        <translation>Статус-байт %1</translation>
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
