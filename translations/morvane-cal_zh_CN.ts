<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>CalCommandLine</name>
    <message>
        <source>&apos;%1&apos; is not a date of the form YYYY-MM-DD</source>
        <translation>“%1”不是 YYYY-MM-DD 格式的日期</translation>
    </message>
    <message>
        <source>%1 is outside the supported days 1901-01-01 to 2100-12-31</source>
        <translation>%1 超出了支持的日期范围 1901-01-01 至 2100-12-31</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a lunar date of the form YYYY-M-D or YYYY-M-DL</source>
        <translation>“%1”不是 YYYY-M-D 或 YYYY-M-DL 格式的农历日期</translation>
    </message>
    <message>
        <source>there is no lunar date %1 in the lunar years 1901 to 2099</source>
        <translation>农历 1901 年至 2099 年中没有 %1 这一天</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a year from %2 to %3</source>
        <translation>“%1”不是 %2 至 %3 之间的年份</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a month from 1 to 12</source>
        <translation>“%1”不是 1 至 12 之间的月份</translation>
    </message>
    <message>
        <source>too many arguments</source>
        <translation>参数过多</translation>
    </message>
    <message>
        <source>%1 needs YEAR and MONTH, or no date</source>
        <translation>%1 需要同时给出年份和月份，或者不给日期</translation>
    </message>
    <message>
        <source>%1 cannot be combined with --lunar</source>
        <translation>%1 不能与 --lunar 同时使用</translation>
    </message>
    <message>
        <source>the lunar month of %1 is outside the lunar years 1901 to 2099</source>
        <translation>%1 所在的农历月份超出了农历 1901 年至 2099 年</translation>
    </message>
    <message>
        <source>lunar year %1 has no leap month %2</source>
        <translation>农历 %1 年没有闰 %2 月</translation>
    </message>
    <message>
        <source>%1 cannot be combined with %2</source>
        <translation>%1 不能与 %2 同时使用</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 需要一个值</translation>
    </message>
    <message>
        <source>&apos;%1&apos;: WHEN is auto, always or never</source>
        <translation>“%1”：WHEN 只能是 auto、always 或 never</translation>
    </message>
    <message>
        <source>%1: %2 comes after %3</source>
        <translation>%1：%2 晚于 %3</translation>
    </message>
    <message>
        <source>%1 needs a file name</source>
        <translation>%1 需要一个文件名</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>未知选项“%1”</translation>
    </message>
    <message>
        <source>--csv goes with --range</source>
        <translation>--csv 只能与 --range 一起使用</translation>
    </message>
    <message>
        <source>--output goes with --ics</source>
        <translation>--output 只能与 --ics 一起使用</translation>
    </message>
    <message>
        <source>--lunar cannot be combined with %1</source>
        <translation>--lunar 不能与 %1 同时使用</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>多余的参数“%1”</translation>
    </message>
    <message>
        <source>Try &apos;morvane-cal --help&apos; for more information.</source>
        <translation>运行“morvane-cal --help”查看更多信息。</translation>
    </message>
    <message>
        <source>cannot write the output</source>
        <translation>无法写出输出</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>无法写入 %1：%2</translation>
    </message>
    <message>
        <source>%1 needs two dates, FROM and TO</source>
        <translation>%1 需要两个日期：FROM 和 TO</translation>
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

附带农历、节日和节气的公历月历，适用于公历 1901 年至 2100 年。

  YEAR [MONTH]          YEAR 年的某个月（1-12），或 YEAR 全年；默认为本月
  -1                    一个月（默认）
  -3                    上个月、本月和下个月
  -y                    全年（未给出 YEAR 时为今年）
  -m, -s                每周从星期一、星期日开始；默认按区域设置
  --lunar               今天或 YYYY-MM-DD 所在的农历月；给出 YEAR 时为农历 YEAR 年
                        （1901-2099），再给出 MONTH 时为该年的这个月（L：闰月）
  --convert DATE        某个公历日期及其农历日期、节气和节日
  --from-lunar Y-M-D[L] 某个农历日期对应的公历日期（L：闰月中的日期）
  --range FROM TO       从 FROM 到 TO（YYYY-MM-DD）的每一天；加 --csv 时每天一行：
                        date,lunar_year,lunar_month,lunar_day,leap,solar_term,festivals
  --ics FROM TO         以 iCalendar 文件输出从 FROM 到 TO 的节日、节气、放假日和提醒；
                        按农历重复的提醒输出为从今天起 N 年内的具体日期
                        （--years，默认 10）
  --notices [DAYS]      列出今天和接下来 DAYS 天内的提醒（默认 30）
  --region CODE         标出 CODE 地区（CN）的放假和调休上班日，none 为不标；
                        默认按壁纸设置
  -o, --output FILE     把 iCalendar 文件写入 FILE，而不是标准输出
  --color=WHEN          突出显示今天并标出节日：auto（默认）、always、never
  -h, --help            显示此帮助
  -V, --version         显示版本

退出状态：成功时为 0，无法写出输出时为 1，参数错误时为 2。
</translation>
    </message>
</context>
<context>
    <name>IniDocument</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
    <message>
        <source>Unable to read %1</source>
        <translation>无法读取 %1</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>无法写入 %1</translation>
    </message>
</context>
<context>
    <name>NoticeOverlay</name>
    <message>
        <source>in 1 day: %1</source>
        <translation>1 天后：%1</translation>
    </message>
    <message>
        <source>in %1 days: %2</source>
        <translation>%1 天后：%2</translation>
    </message>
</context>
<context>
    <name>NoticeRecurrence</name>
    <message>
        <source>This year has no such leap month: the ordinary month is used.</source>
        <translation>今年没有这个闰月：改用同数字的平月。</translation>
    </message>
    <message>
        <source>The month has 29 days: its last day is used.</source>
        <translation>这个月只有 29 天：改用当月最后一天。</translation>
    </message>
    <message>
        <source>29 February falls on 28 February in common years.</source>
        <translation>平年没有 2 月 29 日，改在 2 月 28 日。</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>the running copy gave an answer not understood</source>
        <translation>正在运行的程序给出了无法理解的应答</translation>
    </message>
    <message>
        <source>not a command</source>
        <translation>不是命令</translation>
    </message>
    <message>
        <source>no commands are taken</source>
        <translation>不接受命令</translation>
    </message>
    <message>
        <source>the running copy did not take the command</source>
        <translation>正在运行的程序没有接受该命令</translation>
    </message>
    <message>
        <source>the running copy did not answer</source>
        <translation>正在运行的程序没有应答</translation>
    </message>
</context>
<context>
    <name>TextFile</name>
    <message>
        <source>the file does not exist</source>
        <translation>文件不存在</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>这是一个文件夹</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>这不是普通文件</translation>
    </message>
    <message>
        <source>Cannot open file &quot;%1&quot;. %2</source>
        <translation>无法打开文件“%1”。%2</translation>
    </message>
    <message>
        <source>File &quot;%1&quot; is too large.</source>
        <translation>文件“%1”太大。</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;. %2</source>
        <translation>无法写入文件“%1”。%2</translation>
    </message>
    <message>
        <source>Cannot write file &quot;%1&quot;.</source>
        <translation>无法写入文件“%1”。</translation>
    </message>
</context>
</TS>
