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
    <name>TForm60</name>
    <message>
        <source>Статус байт %1</source>
        <translation>Статус-байт %1</translation>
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
