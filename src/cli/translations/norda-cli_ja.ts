<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>Cli</name>
    <message>
        <source>this help (--help-all: the help of every command)</source>
        <translation>この説明（--help-all：すべてのコマンドの説明）</translation>
    </message>
    <message>
        <source>rooms tallied: all (default), marked (name begins with ＊) or unmarked</source>
        <translation>集計する部屋：all（全体、既定）、marked（室名が＊で始まる部屋）、unmarked（＊以外）</translation>
    </message>
    <message>
        <source>files that are not job files, rooms whose quantities are not as calculated</source>
        <translation>ジョブファイルでないファイルと、数量が計算どおりでない部屋を調べる</translation>
    </message>
    <message>
        <source>0 every file read and as calculated, 1 findings, 2 a wrong command line,
3 a file could not be read (this outweighs 1)</source>
        <translation>0 すべて読めて計算どおり、1 違いあり、2 コマンドラインの誤り、
3 読めないファイルあり（1 より優先）</translation>
    </message>
    <message>
        <source>recompute those rooms and rewrite the files</source>
        <translation>その部屋を計算し直してファイルを書き直す</translation>
    </message>
    <message>
        <source>Computes every named room afresh and rewrites the job file where a room&apos;s
stored quantities differ; nothing else of the file changes. Only files
whose names end in .nrd are rewritten, and only when they have the shape
the program writes (a text that merely reads as a job file is refused).
The same file given twice is refused before any work.</source>
        <translation>名前のある部屋を計算し直し、保存された数量が違う部屋があればジョブファイルを
書き直します。ファイルのほかの部分は変わりません。書き直すのは名前が .nrd で
終わるファイルだけで、このプログラムが書く形のものに限ります（ジョブファイル
として読めてしまうだけのテキストは断ります）。同じファイルを 2 度指定すると、
何もせずに断ります。</translation>
    </message>
    <message>
        <source>list the rooms, write nothing</source>
        <translation>部屋を示すだけで、何も書き込まない</translation>
    </message>
    <message>
        <source>rewrite job files whose names do not end in .nrd</source>
        <translation>名前が .nrd で終わらないジョブファイルも書き直す</translation>
    </message>
    <message>
        <source>0 done, 1 a file could not be written, 2 a wrong command line,
3 a file could not be read, 4 refused before any work</source>
        <translation>0 完了、1 書き込めないファイルあり、2 コマンドラインの誤り、
3 読めないファイルあり、4 作業の前に断った</translation>
    </message>
    <message>
        <source>the material tally as a table or CSV</source>
        <translation>材料の集計を表または CSV で出す</translation>
    </message>
    <message>
        <source>The tally of the tally screen, every name of a category (not only the
30 the screen holds), with its unit, as a table on standard output; or
the tally as CSV (UTF-8).</source>
        <translation>集計表の画面と同じ集計を、区分ごとのすべての材料名（画面の 30 行に限らず）と
単位とともに、表として標準出力に出します。または CSV（UTF-8）で出します。</translation>
    </message>
    <message>
        <source>CSV (UTF-8) instead of the table</source>
        <translation>表の代わりに CSV（UTF-8）で出す</translation>
    </message>
    <message>
        <source>0 done, 2 a wrong command line, 3 the file could not be read</source>
        <translation>0 完了、2 コマンドラインの誤り、3 ファイルが読めない</translation>
    </message>
    <message>
        <source>data sheets and/or tally sheets to PDF</source>
        <translation>データ表と集計表を PDF に出す</translation>
    </message>
    <message>
        <source>data sheets of rooms A to B (1-60)</source>
        <translation>部屋 A から B までのデータ表（1-60）</translation>
    </message>
    <message>
        <source>the tally sheets of the six categories</source>
        <translation>6 区分の集計表</translation>
    </message>
    <message>
        <source>the PDF file to write</source>
        <translation>書き出す PDF ファイル</translation>
    </message>
    <message>
        <source>replace the PDF when it exists</source>
        <translation>PDF が既にあれば置き換える</translation>
    </message>
    <message>
        <source>0 done, 1 the PDF could not be written, 2 a wrong command line,
3 the file could not be read, 4 refused before any work</source>
        <translation>0 完了、1 PDF を書き込めない、2 コマンドラインの誤り、
3 ファイルが読めない、4 作業の前に断った</translation>
    </message>
    <message>
        <source>workbooks (.xlsx) or CSV files</source>
        <translation>Excel ブック（.xlsx）または CSV ファイルに書き出す</translation>
    </message>
    <message>
        <source>Writes &lt;job&gt;_集計.xlsx (or &lt;job&gt;_集計.csv and &lt;job&gt;_部屋一覧.csv) for
each job file, beside it or into the folder -o names (made when
missing). Before any work it refuses two inputs that would write one
output, an output that would replace an input, and outputs that exist
already (unless --overwrite).</source>
        <translation>ジョブファイルごとに &lt;ジョブ&gt;_集計.xlsx（または &lt;ジョブ&gt;_集計.csv と
&lt;ジョブ&gt;_部屋一覧.csv）を、そのファイルの隣か -o のフォルダー（なければ作る）
に書きます。2 つの入力が同じ出力になるとき、出力が入力を置き換えるとき、
出力が既にあるとき（--overwrite なし）は、何もせずに断ります。</translation>
    </message>
    <message>
        <source>an Excel workbook (the default)</source>
        <translation>Excel ブック（既定）</translation>
    </message>
    <message>
        <source>CSV files (UTF-8) instead</source>
        <translation>代わりに CSV ファイル（UTF-8）</translation>
    </message>
    <message>
        <source>the folder to write into (default: beside each file)</source>
        <translation>書き出すフォルダー（既定：各ファイルの隣）</translation>
    </message>
    <message>
        <source>replace outputs that exist</source>
        <translation>既にある出力を置き換える</translation>
    </message>
    <message>
        <source>norda-cli %1: job files of ノルダ in batches, without the screens.</source>
        <translation>norda-cli %1：ノルダのジョブファイルを画面なしでまとめて処理します。</translation>
    </message>
    <message>
        <source>Usage:</source>
        <translation>使い方:</translation>
    </message>
    <message>
        <source>Commands:</source>
        <translation>コマンド:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>オプション:</translation>
    </message>
    <message>
        <source>this help; norda-cli COMMAND --help tells about one command</source>
        <translation>この説明（norda-cli コマンド --help でコマンドごとの説明）</translation>
    </message>
    <message>
        <source>this help and that of every command</source>
        <translation>この説明とすべてのコマンドの説明</translation>
    </message>
    <message>
        <source>the version</source>
        <translation>バージョン</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>終了コード:</translation>
    </message>
    <message>
        <source>0  all went well
1  check: rooms not as calculated; the others: an output could not be written
2  a wrong command line
3  a file could not be read as a job file: not found, no permission,
   a folder, not a regular file (FIFO, device), too large (over 64 MB)
   or not a job file (3 outweighs 1)
4  refused before any work: an output would replace an input, a job
   file or catalogue (.nrd, .zai) or an existing file (without
   --overwrite); two inputs would write one output; a job file would
   be written under a name not ending in .nrd (without --force)</source>
        <translation>0  すべて正常
1  check：計算どおりでない部屋あり。ほかのコマンド：書き込めない出力あり
2  コマンドラインの誤り
3  ジョブファイルとして読めないファイルあり：見つからない、権限がない、
   フォルダー、通常のファイルでない（FIFO・デバイス）、大きすぎる（64 MB 超）、
   ジョブファイルでない（1 より優先）
4  作業の前に断った：出力が入力・ジョブファイル・建材ファイル（.nrd、.zai）・
   既にあるファイル（--overwrite なし）を置き換える、2 つの入力が同じ出力になる、
   .nrd で終わらない名前にジョブファイルを書く（--force なし）</translation>
    </message>
    <message>
        <source>Messages are in Japanese when LC_ALL, LC_MESSAGES or LANG (the first set) begins with &quot;ja&quot;, in English otherwise.</source>
        <translation>LC_ALL、LC_MESSAGES、LANG のうち最初に設定されているものが &quot;ja&quot; で始まれば日本語で、そうでなければ英語で表示します。</translation>
    </message>
    <message>
        <source>Examples:</source>
        <translation>例:</translation>
    </message>
    <message>
        <source>Example:</source>
        <translation>例:</translation>
    </message>
    <message>
        <source>norda-cli: nothing was done.</source>
        <translation>norda-cli：何も行いませんでした。</translation>
    </message>
    <message>
        <source>overflow</source>
        <translation>桁あふれ</translation>
    </message>
    <message>
        <source>main room</source>
        <translation>主室</translation>
    </message>
    <message>
        <source>sub-room 1</source>
        <translation>付室1</translation>
    </message>
    <message>
        <source>sub-room 2</source>
        <translation>付室2</translation>
    </message>
    <message>
        <source>shape total</source>
        <translation>形状計</translation>
    </message>
    <message>
        <source>openings total</source>
        <translation>開口部等の総面積</translation>
    </message>
    <message>
        <source>finished area</source>
        <translation>仕上部分の面積計</translation>
    </message>
    <message>
        <source>single room total</source>
        <translation>単室合計</translation>
    </message>
    <message>
        <source>opening %1</source>
        <translation>開口部 %1</translation>
    </message>
    <message>
        <source>main finish</source>
        <translation>主体</translation>
    </message>
    <message>
        <source>partial row %1</source>
        <translation>部分仕上 %1 行目</translation>
    </message>
    <message>
        <source>stored quantities differ from a fresh calculation: %1</source>
        <translation>保存された数量が計算し直した値と違います：%1</translation>
    </message>
    <message>
        <source>(%1 quantities in all)</source>
        <translation>（全部で %1 か所）</translation>
    </message>
    <message>
        <source>(a quantity is too large for a number)</source>
        <translation>（桁あふれの数量があります）</translation>
    </message>
    <message>
        <source>%1 files checked: %2 with findings, %3 not readable</source>
        <translation>%1 ファイルを調べました：違いあり %2、読めない %3</translation>
    </message>
    <message>
        <source>%1: unchanged</source>
        <translation>%1：変更なし</translation>
    </message>
    <message>
        <source>%1: would recalculate room %2</source>
        <translation>%1：部屋 %2 を計算し直します（--dry-run）</translation>
    </message>
    <message>
        <source>%1: recalculated room %2</source>
        <translation>%1：部屋 %2 を計算し直しました</translation>
    </message>
    <message>
        <source>%1: cannot be written</source>
        <translation>%1：書き込めません</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>番号</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>数量</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>単位</translation>
    </message>
    <message>
        <source>norda-cli pdf: --rooms takes a range of room numbers such as 3-12, within 1-60</source>
        <translation>norda-cli pdf：--rooms には 3-12 のような部屋番号の範囲（1-60）を指定してください</translation>
    </message>
    <message>
        <source>%1: the PDF %2 cannot be written</source>
        <translation>%1：PDF %2 を書き込めません</translation>
    </message>
    <message>
        <source>%1: no page to print</source>
        <translation>%1：印刷するページがありません</translation>
    </message>
    <message>
        <source>%1: is a file, not a folder</source>
        <translation>%1：フォルダーではなくファイルです</translation>
    </message>
    <message>
        <source>%1: the folder cannot be made</source>
        <translation>%1：フォルダーを作れません</translation>
    </message>
    <message>
        <source>%1: cannot write %2</source>
        <translation>%1：%2 を書き込めません</translation>
    </message>
    <message>
        <source>norda-cli: a command is needed (norda-cli --help)</source>
        <translation>norda-cli：コマンドを指定してください（norda-cli --help）</translation>
    </message>
    <message>
        <source>norda-cli: unknown command %1 (norda-cli --help)</source>
        <translation>norda-cli：%1 というコマンドはありません（norda-cli --help）</translation>
    </message>
    <message>
        <source>norda-cli %1: one job file, please (norda-cli %1 --help)</source>
        <translation>norda-cli %1：ジョブファイルを 1 つ指定してください（norda-cli %1 --help）</translation>
    </message>
    <message>
        <source>norda-cli %1: job files, please (norda-cli %1 --help)</source>
        <translation>norda-cli %1：ジョブファイルを指定してください（norda-cli %1 --help）</translation>
    </message>
    <message>
        <source>norda-cli %1: --mode is all, marked or unmarked</source>
        <translation>norda-cli %1：--mode は all、marked、unmarked のどれかです</translation>
    </message>
    <message>
        <source>norda-cli export: --xlsx or --csv, not both</source>
        <translation>norda-cli export：--xlsx と --csv はどちらか一方です</translation>
    </message>
    <message>
        <source>file not found</source>
        <translation>ファイルが見つかりません</translation>
    </message>
    <message>
        <source>cannot be read (no permission)</source>
        <translation>読み取れません（権限がありません）</translation>
    </message>
    <message>
        <source>a folder, not a file</source>
        <translation>フォルダーです</translation>
    </message>
    <message>
        <source>not a regular file (a FIFO, socket or device)</source>
        <translation>通常のファイルではありません（FIFO・ソケット・デバイス）</translation>
    </message>
    <message>
        <source>too large (over 64 MB)</source>
        <translation>大きすぎます（64 MB を超えています）</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>読み取れません</translation>
    </message>
    <message>
        <source>not a job file</source>
        <translation>ジョブファイルではありません</translation>
    </message>
    <message>
        <source>%1: the output would replace the input %2</source>
        <translation>%1：出力が入力ファイル %2 を置き換えてしまいます</translation>
    </message>
    <message>
        <source>%1: a name of a job file or catalogue (.nrd, .zai) is never written as an output</source>
        <translation>%1：ジョブファイル・建材ファイルの名前（.nrd、.zai）には出力を書きません</translation>
    </message>
    <message>
        <source>%1: is a folder</source>
        <translation>%1：フォルダーです</translation>
    </message>
    <message>
        <source>%1: exists already (--overwrite replaces it)</source>
        <translation>%1：既にあります（--overwrite で置き換えます）</translation>
    </message>
    <message>
        <source>%1 and %2 would both be written to %3</source>
        <translation>%1 と %2 が同じ %3 に書き出されてしまいます</translation>
    </message>
    <message>
        <source>%1 and %2 are the same file</source>
        <translation>%1 と %2 は同じファイルです</translation>
    </message>
    <message>
        <source>%1: a job file is written only under a name ending in .nrd (--force writes it all the same)</source>
        <translation>%1：ジョブファイルは名前が .nrd で終わるときだけ書きます（--force で書きます）</translation>
    </message>
    <message>
        <source>FILE...</source>
        <translation>ファイル...</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>norda-cli COMMAND [options] FILE...</source>
        <translation>norda-cli コマンド [オプション] ファイル...</translation>
    </message>
    <message>
        <source>norda-cli %1 [options] %2</source>
        <translation>norda-cli %1 [オプション] %2</translation>
    </message>
    <message>
        <source>Prints data sheets (every named room, or --rooms) and/or the tally sheets
to one PDF. Without -o the PDF is &lt;job&gt;_データ表.pdf (or _集計表.pdf)
beside the job file. The PDF is never written over its job file or a
name ending in .nrd or .zai, and over an existing file only with
--overwrite.</source>
        <translation>データ表（名前のある全部屋、または --rooms の部屋）と集計表を 1 つの PDF に
出します。-o がなければ、ジョブファイルの隣の &lt;ジョブ&gt;_データ表.pdf（または
_集計表.pdf）です。ジョブファイル自身や .nrd・.zai で終わる名前には決して
書かず、既にあるファイルは --overwrite のときだけ置き換えます。</translation>
    </message>
    <message>
        <source>Reads each job file and computes every named room afresh from what was
entered. Writes nothing. Each finding is one line on standard output,
tab-separated: file, room number, room name, what differs (quantities
not as calculated, or a quantity too large for a number). Files that
cannot be read are named on standard error with the reason.</source>
        <translation>ジョブファイルを読み、名前のある部屋ごとに入力値から数量を計算し直して、
保存された数量と比べます。何も書き込みません。見つかったことは標準出力に
1 件 1 行、タブ区切りで出します：ファイル、部屋番号、室名、違い（計算どおり
でない数量、または桁あふれ）。
読めないファイルは理由とともに標準エラー出力に出します。</translation>
    </message>
    <message>
        <source>the priced bill (見積内訳書) from a price list</source>
        <translation>単価表から見積内訳書を作る</translation>
    </message>
    <message>
        <source>Prices every name of the tally from a price list (the CSV the program&apos;s
price screen keeps; without --prices, &lt;job&gt;_単価表.csv beside the job
file): amount = quantity as shown x unit price, to whole yen by the
list&apos;s rule, subtotals per category, total, consumption tax, grand
total; names without a price are listed and counted. Without a format
the bill is a table on standard output; with one it is written to -o
(default &lt;job&gt;_見積内訳書.xlsx, .csv or .pdf beside the job file), never
over an input, a job file or catalogue, and over an existing file only
with --overwrite.</source>
        <translation>集計のすべての材料名に単価表（単価の設定の画面が保存する CSV。--prices がなければ
ジョブファイルの隣の &lt;ジョブ&gt;_単価表.csv）の単価を付けます：金額 ＝ 表示どおりの
数量 × 単価を単価表の端数処理で円にまとめ、区分ごとの小計、合計、消費税、総合計を
出します。単価のない材料名も載せて数えます。形式を指定しなければ標準出力に表で
出し、指定すれば -o（既定はジョブファイルの隣の &lt;ジョブ&gt;_見積内訳書.xlsx、.csv、
.pdf）に書きます。入力・ジョブファイル・建材ファイルには決して書かず、既にある
ファイルは --overwrite のときだけ置き換えます。</translation>
    </message>
    <message>
        <source>the price list (単価表, UTF-8 CSV)</source>
        <translation>単価表（UTF-8 の CSV）</translation>
    </message>
    <message>
        <source>amounts to whole yen: down (切り捨て), half (四捨五入) or up (切り上げ);
default: the list&apos;s rule</source>
        <translation>金額の円未満：down（切り捨て）、half（四捨五入）、up（切り上げ）
（既定：単価表の設定）</translation>
    </message>
    <message>
        <source>the consumption tax rate (default: the list&apos;s, 10)</source>
        <translation>消費税率（既定：単価表の設定、10）</translation>
    </message>
    <message>
        <source>an Excel workbook, the bill as its first sheet</source>
        <translation>Excel ブック（最初のシートが見積内訳書）</translation>
    </message>
    <message>
        <source>CSV (UTF-8)</source>
        <translation>CSV（UTF-8）</translation>
    </message>
    <message>
        <source>the printed bill as PDF</source>
        <translation>印刷する見積内訳書を PDF で</translation>
    </message>
    <message>
        <source>the file to write</source>
        <translation>書き出すファイル</translation>
    </message>
    <message>
        <source>replace the file when it exists</source>
        <translation>ファイルが既にあれば置き換える</translation>
    </message>
    <message>
        <source>0 done, 1 the file could not be written or a figure overflowed,
2 a wrong command line, 3 the job file or the price list could not be
read, 4 refused before any work</source>
        <translation>0 完了、1 ファイルを書き込めない・桁あふれあり、2 コマンドラインの誤り、
3 ジョブファイルまたは単価表が読めない、4 作業の前に断った</translation>
    </message>
    <message>
        <source>Unit price</source>
        <translation>単価</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>金額</translation>
    </message>
    <message>
        <source>no price</source>
        <translation>単価未設定</translation>
    </message>
    <message>
        <source>Subtotal</source>
        <translation>小計</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>合計</translation>
    </message>
    <message>
        <source>Consumption tax (%1%)</source>
        <translation>消費税（%1%）</translation>
    </message>
    <message>
        <source>Grand total</source>
        <translation>総合計</translation>
    </message>
    <message>
        <source>%1: not a price list: %2</source>
        <translation>%1：単価表として読めません：%2</translation>
    </message>
    <message>
        <source>%1: %2 (grand total %3 yen)</source>
        <translation>%1：%2（総合計 %3 円）</translation>
    </message>
    <message>
        <source>%1: %2 names without a price (listed with an empty price)</source>
        <translation>%1：単価未設定 %2 件（単価を空けて載せました）</translation>
    </message>
    <message>
        <source>%1: a quantity or an amount is too large for a number: the totals leave it out</source>
        <translation>%1：桁あふれの数量または金額があります。合計には含めていません</translation>
    </message>
    <message>
        <source>norda-cli estimate: --rounding is down, half or up</source>
        <translation>norda-cli estimate：--rounding は down、half、up のどれかです</translation>
    </message>
    <message>
        <source>norda-cli estimate: --tax is a percentage from 0 to 100 with at most two decimals</source>
        <translation>norda-cli estimate：--tax は 0 から 100 までの百分率（小数第2位まで）です</translation>
    </message>
    <message>
        <source>norda-cli estimate: one of --xlsx, --csv and --pdf</source>
        <translation>norda-cli estimate：--xlsx、--csv、--pdf はどれか一つです</translation>
    </message>
    <message>
        <source>norda-cli estimate: -o needs --xlsx, --csv or --pdf</source>
        <translation>norda-cli estimate：-o には --xlsx、--csv、--pdf のどれかが要ります</translation>
    </message>
</context>
</TS>
