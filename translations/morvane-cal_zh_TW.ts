<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
<context>
    <name>CalCommandLine</name>
    <message>
        <source>&apos;%1&apos; is not a date of the form YYYY-MM-DD</source>
        <translation>「%1」不是 YYYY-MM-DD 格式的日期</translation>
    </message>
    <message>
        <source>%1 is outside the supported days 1901-01-01 to 2100-12-31</source>
        <translation>%1 超出了支援的日期範圍 1901-01-01 至 2100-12-31</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a lunar date of the form YYYY-M-D or YYYY-M-DL</source>
        <translation>「%1」不是 YYYY-M-D 或 YYYY-M-DL 格式的農曆日期</translation>
    </message>
    <message>
        <source>there is no lunar date %1 in the lunar years 1901 to 2099</source>
        <translation>農曆 1901 年至 2099 年中沒有 %1 這一天</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a year from %2 to %3</source>
        <translation>「%1」不是 %2 至 %3 之間的年份</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a month from 1 to 12</source>
        <translation>「%1」不是 1 至 12 之間的月份</translation>
    </message>
    <message>
        <source>too many arguments</source>
        <translation>引數過多</translation>
    </message>
    <message>
        <source>%1 needs YEAR and MONTH, or no date</source>
        <translation>%1 需要同時給出年份和月份，或者不給日期</translation>
    </message>
    <message>
        <source>%1 cannot be combined with --lunar</source>
        <translation>%1 不能與 --lunar 同時使用</translation>
    </message>
    <message>
        <source>the lunar month of %1 is outside the lunar years 1901 to 2099</source>
        <translation>%1 所在的農曆月份超出了農曆 1901 年至 2099 年</translation>
    </message>
    <message>
        <source>lunar year %1 has no leap month %2</source>
        <translation>農曆 %1 年沒有閏 %2 月</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2</source>
        <translation>%1 不能與 %2 同時使用</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一個值</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: WHEN is auto, always or never</source>
        <translation>「%1」：WHEN 只能是 auto、always 或 never</translation>
    </message>
    <message>
        <source>%1: %2 comes after %3</source>
        <translation>%1：%2 晚於 %3</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 需要一個檔名</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>不明的選項「%1」</translation>
    </message>
    <message>
        <source>--csv goes with --range</source>
        <translation>--csv 只能與 --range 一起使用</translation>
    </message>
    <message>
        <source>--output goes with --ics</source>
        <translation>--output 只能與 --ics 一起使用</translation>
    </message>
    <message>
        <source>--lunar cannot be combined with %1</source>
        <translation>--lunar 不能與 %1 同時使用</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多餘的引數「%1」</translation>
    </message>
    <message>
        <source>Try &apos;morvane-cal --help&apos; for more information.</source>
        <translation>執行「morvane-cal --help」查看更多資訊。</translation>
    </message>
    <message>
        <source>cannot write the output</source>
        <translation>無法寫出輸出</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>無法寫入 %1：%2</translation>
    </message>
    <message>
        <source>%1 needs two dates, FROM and TO</source>
        <translation>%1 需要兩個日期：FROM 和 TO</translation>
    </message>
    <message>
        <source>%1 %2: TO is missing (%1 FROM TO)</source>
        <translation>%1 %2：缺少 TO（%1 FROM TO）</translation>
    </message>
    <message>
        <source>Usage: morvane-cal [-1 | -3 | -y] [-m | -s] [--color=WHEN] [YEAR [MONTH]]
       morvane-cal [-m | -s] [--color=WHEN] --lunar [YYYY-MM-DD | YEAR [MONTH[L]]]
       morvane-cal --convert YYYY-MM-DD
       morvane-cal --from-lunar YYYY-M-D[L]
       morvane-cal --range FROM TO [--csv]
       morvane-cal --ics FROM TO [--years N] [-o FILE]
       morvane-cal --notices [DAYS]

Gregorian calendar with the Chinese lunar calendar, festivals and solar terms,
for the Gregorian years 1901 to 2100.

  YEAR [MONTH]          the month (1-12) of YEAR, or all of YEAR; default: this month
  -1                    one month (the default)
  -3                    the month before, the month and the month after
  -y                    the whole year (this year unless YEAR is given)
  -m, -s                weeks start on Monday, on Sunday; default: as the locale has it
  --lunar               the lunar month containing today or YYYY-MM-DD; with YEAR, the
                        lunar year YEAR (1901-2099), with MONTH its month (L: leap month)
  --convert DATE        a Gregorian day with its lunar date, solar term and festivals
  --from-lunar Y-M-D[L] the Gregorian day of a lunar date (L: in the leap month)
  --range FROM TO       every day from FROM to TO (YYYY-MM-DD); with --csv one line a day:
                        date,lunar_year,lunar_month,lunar_day,leap,solar_term,festivals
  --ics FROM TO         festivals, solar terms, days off and notices from FROM to TO
                        as an iCalendar file; repeating notices by their lunar date
                        as dated events for N years from today (--years, default 10)
  --notices [DAYS]      the notices due today and in the next DAYS days (default 30)
  --region CODE         mark the days off and make-up work days of CODE (CN), or none;
                        default: as the wallpaper&apos;s settings choose
  -o, --output FILE     write the iCalendar file to FILE instead of standard output
  --color=WHEN          highlight today and mark festivals: auto (default), always, never
  -h, --help            show this help
  -V, --version         print the version

Exit status: 0 on success, 1 when output cannot be written, 2 on wrong arguments.
</source>
        <translation>用法：morvane-cal [-1 | -3 | -y] [-m | -s] [--color=WHEN] [YEAR [MONTH]]
      morvane-cal [-m | -s] [--color=WHEN] --lunar [YYYY-MM-DD | YEAR [MONTH[L]]]
      morvane-cal --convert YYYY-MM-DD
      morvane-cal --from-lunar YYYY-M-D[L]
      morvane-cal --range FROM TO [--csv]
      morvane-cal --ics FROM TO [--years N] [-o FILE]
      morvane-cal --notices [DAYS]

附帶農曆、節日和節氣的西曆月曆，適用於西曆 1901 年至 2100 年。

  YEAR [MONTH]          YEAR 年的某個月（1-12），或 YEAR 全年；預設為本月
  -1                    一個月（預設）
  -3                    上個月、本月和下個月
  -y                    全年（未給出 YEAR 時為今年）
  -m, -s                每週從星期一、星期日開始；預設依地區設定
  --lunar               今天或 YYYY-MM-DD 所在的農曆月；給出 YEAR 時為農曆 YEAR 年
                        （1901-2099），再給出 MONTH 時為該年的這個月（L：閏月）
  --convert DATE        某個西曆日期及其農曆日期、節氣和節日
  --from-lunar Y-M-D[L] 某個農曆日期對應的西曆日期（L：閏月中的日期）
  --range FROM TO       從 FROM 到 TO（YYYY-MM-DD）的每一天；加 --csv 時每天一行：
                        date,lunar_year,lunar_month,lunar_day,leap,solar_term,festivals
  --ics FROM TO         以 iCalendar 檔案輸出從 FROM 到 TO 的節日、節氣、放假日和提醒；
                        依農曆重複的提醒輸出為從今天起 N 年內的具體日期
                        （--years，預設 10）
  --notices [DAYS]      列出今天和接下來 DAYS 天內的提醒（預設 30）
  --region CODE         標出 CODE 地區（CN）的放假和補班日，none 為不標；
                        預設依桌布設定
  -o, --output FILE     將 iCalendar 檔案寫入 FILE，而不是標準輸出
  --color=WHEN          醒目顯示今天並標出節日：auto（預設）、always、never
  -h, --help            顯示此說明
  -V, --version         顯示版本

結束狀態：成功時為 0，無法寫出輸出時為 1，引數錯誤時為 2。
</translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>無法寫入 %1</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>無法讀取 %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>無法寫入 %1</translation>
    </message>
</context>
<context>
    <name>NoticeOverlay</name>
    <message>
        <source>in 1 day: %1</source>
        <translation>1 天後：%1</translation>
    </message>
    <message>
        <source>in %1 days: %2</source>
        <translation>%1 天後：%2</translation>
    </message>
</context>
<context>
    <name>NoticeRecurrence</name>
    <message>
        <source>This year has no such leap month: the ordinary month is used.</source>
        <translation>今年沒有這個閏月：改用同數字的平月。</translation>
    </message>
    <message>
        <source>The month has 29 days: its last day is used.</source>
        <translation>這個月只有 29 天：改用當月最後一天。</translation>
    </message>
    <message>
        <source>29 February falls on 28 February in common years.</source>
        <translation>平年沒有 2 月 29 日，改在 2 月 28 日。</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>the running copy gave an answer not understood</source>
        <translation>正在執行的程式給出了無法理解的回應</translation>
    </message>
    <message>
        <source>not a command</source>
        <translation>不是指令</translation>
    </message>
    <message>
        <source>no commands are taken</source>
        <translation>不接受指令</translation>
    </message>
    <message>
        <source>the running copy did not take the command</source>
        <translation>正在執行的程式沒有接受該指令</translation>
    </message>
    <message>
        <source>the running copy did not answer</source>
        <translation>正在執行的程式沒有回應</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>the file does not exist</source>
        <translation>檔案不存在</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>這是一個資料夾</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>這不是一般檔案</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>無法開啟檔案「%1」。%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>檔案「%1」太大。</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>無法寫入檔案「%1」。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>無法寫入檔案「%1」。</translation>
    </message>
</context>
</TS>
